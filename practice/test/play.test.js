'use strict';
// The engine model plays the game at the assistant's pace (play speed 5): it
// must win most levels with the default settings and lose when the game is
// made too hard, so both outcomes can be seen end to end.
const test = require('node:test');
const assert = require('node:assert/strict');
const { simulate } = require('./simulate.js');

function play(seeds, levels, game) {
  const results = [];
  for (const seed of seeds) results.push(...simulate({ seed, levels, game }).results);
  return results;
}

test('the engine wins most levels with the default settings', () => {
  const results = play([1, 2, 3, 4, 5, 6, 7, 8, 9, 10], 6);
  const wins = results.filter((r) => r.won).length;
  assert.ok(results.length >= 60);
  assert.ok(wins / results.length >= 0.85, wins + ' of ' + results.length);
  // The first three levels are the easy ones.
  assert.ok(results.filter((r) => r.level <= 3).every((r) => r.won));
  const stars = new Set(results.filter((r) => r.won).map((r) => r.stars));
  assert.ok(stars.has(3) && stars.has(2), 'stars seen: ' + [...stars]);
});

test('the engine loses when customers come faster than it can serve', () => {
  const results = play([1, 2, 3], 3, { arrive: 1500, patience: 12000 });
  assert.ok(results.some((r) => !r.won));
  assert.ok(results.filter((r) => !r.won).every((r) => r.missed >= 3 && r.stars === 0));
});

test('the engine also loses at the later default levels now and then', () => {
  const results = play([1, 2, 3, 4, 5, 6], 9);
  const late = results.filter((r) => r.level >= 5);
  assert.ok(late.some((r) => !r.won) && late.some((r) => r.won));
});
