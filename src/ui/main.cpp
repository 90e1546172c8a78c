// velmora: the game assistant's window.
#include "ui/base_template_app.h"

int main(int argc, char** argv) {
  velmora::CBaseTemplateApp app;
  return app.Run(argc, argv);
}
