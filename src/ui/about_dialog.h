// The "About Velmora" box: the program's name and version, the ownership
// notice, two links drawn in blue (the website and the support e-mail) that
// show the hand cursor and open their pages on a click, and the legal and
// trademark notices in a small font. The texts and addresses are the shared
// ones of view/about_box.h.
//
// Ownership: its controls and its small font are its own.
// Thread-safety: user-interface thread only.
// Failure behaviour: a page that cannot be opened opens nothing.
#pragma once

#include <QDialog>
#include <QFont>
#include <QRect>

#include "view/about_box.h"

class QLabel;
class QPushButton;

namespace velmora {

class CAboutDlg : public QDialog {
  Q_OBJECT

 public:
  explicit CAboutDlg(QWidget* parent = nullptr);
  ~CAboutDlg() override;

  // Where the two links are drawn, in the box's own coordinates.
  QRect websiteLinkRect() const { return websiteRect_; }
  QRect contactLinkRect() const { return contactRect_; }

  QLabel* programLabel() const { return programLabel_; }
  QLabel* ownershipLabel() const { return ownershipLabel_; }
  QLabel* legalWarningLabel() const { return legalWarning_; }
  QLabel* trademarkLabel() const { return trademark_; }
  QPushButton* okButton() const { return okButton_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  QRect DialogRect(int x, int y, int width, int height) const;
  QRect FitTextInside(const QRect& place, const QString& text, const QRect& bounds) const;

  int baseUnitX_ = 6;
  int baseUnitY_ = 13;
  QRect websiteRect_;
  QRect contactRect_;
  QFont smallFont_;
  QLabel* programLabel_ = nullptr;
  QLabel* ownershipLabel_ = nullptr;
  QLabel* legalWarning_ = nullptr;
  QLabel* trademark_ = nullptr;
  QPushButton* okButton_ = nullptr;
};

// Runs the about box modally over `parent`.
void RunAboutBox(QWidget* parent);

}  // namespace velmora
