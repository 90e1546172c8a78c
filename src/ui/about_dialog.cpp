#include "ui/about_dialog.h"

#include <QFontMetrics>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <algorithm>

#include "ui/page_opener.h"
#include "ui/program_icon.h"
#include "ui/program_options_dialog.h"

namespace velmora {
namespace {

constexpr QColor kLinkColour(0, 0, 255);
constexpr int kSmallFontPixels = 11;
constexpr int kIconSide = 32;
constexpr int kEdgeMargin = 4;

}  // namespace

// `place` widened about its centre to hold `text` in this box's font, then
// moved back inside `bounds` where it would stick out.
QRect CAboutDlg::FitTextInside(const QRect& place, const QString& text, const QRect& bounds) const {
  const int needed = fontMetrics().horizontalAdvance(text) + 2;
  if (needed <= place.width()) return place;
  QRect wider = place.adjusted(-(needed - place.width()) / 2, 0, 0, 0);
  wider.setWidth(std::min(needed, bounds.width() - 2 * kEdgeMargin));
  if (wider.right() > bounds.right() - kEdgeMargin) wider.moveRight(bounds.right() - kEdgeMargin);
  if (wider.left() < bounds.left() + kEdgeMargin) wider.moveLeft(bounds.left() + kEdgeMargin);
  return wider;
}

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent) {
  setWindowTitle(kAboutCaption);
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  setModal(true);
  // Mouse moves without a pressed button, so the links can show the hand.
  setMouseTracking(true);
  const QFontMetrics metrics(font());
  const QString alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  baseUnitX_ = std::max(1, (metrics.horizontalAdvance(alphabet) / 26 + 1) / 2);
  baseUnitY_ = std::max(1, metrics.height());

  const auto label = [this](const QString& text, int x, int y, int width, int height,
                            Qt::Alignment align) {
    auto* l = new QLabel(text, this);
    l->setGeometry(DialogRect(x, y, width, height));
    l->setAlignment(align | Qt::AlignTop);
    l->setWordWrap(true);
    // The links below the labels must see the mouse.
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    return l;
  };

  auto* icon = new QLabel(this);
  icon->setPixmap(ProgramIcon(kApplicationIconId).pixmap(kIconSide, kIconSide));
  icon->setGeometry(DialogRect(11, 17, 20, 20));
  programLabel_ = label(kAboutProgramLine, 40, 10, 119, 8, Qt::AlignLeft);
  programLabel_->setWordWrap(false);
  programLabel_->resize(std::max(programLabel_->width(), programLabel_->sizeHint().width()),
                        programLabel_->height());
  ownershipLabel_ = label(QString::fromUtf8(kAboutOwnershipNotice), 40, 25, 181, 25, Qt::AlignLeft);
  okButton_ = new QPushButton("OK", this);
  okButton_->setGeometry(DialogRect(180, 7, 50, 14));
  okButton_->setDefault(true);
  connect(okButton_, &QPushButton::clicked, this, &QDialog::accept);
  label(kAboutContactCaption, 9, 51, 88, 8, Qt::AlignHCenter);
  label(kAboutWebsiteCaption, 137, 51, 88, 8, Qt::AlignHCenter);
  websiteRect_ = DialogRect(141, 61, 89, 11);
  contactRect_ = DialogRect(7, 61, 110, 11);

  smallFont_ = font();
  smallFont_.setPixelSize(kSmallFontPixels);
  smallFont_.setWeight(QFont::ExtraLight);
  legalWarning_ = label(QString::fromUtf8(kAboutLegalWarning), 7, 74, 223, 24, Qt::AlignHCenter);
  legalWarning_->setFont(smallFont_);
  trademark_ = label(QString::fromUtf8(kAboutTrademarkNotice), 7, 99, 223, 37, Qt::AlignHCenter);
  trademark_->setFont(smallFont_);

  setFixedSize(DialogRect(0, 0, 237, 140).size());
  // The addresses are build settings and may be longer than their places.
  websiteRect_ = FitTextInside(websiteRect_, QString::fromUtf8(kAboutWebsiteLink.shown), rect());
  contactRect_ = FitTextInside(contactRect_, QString::fromUtf8(kAboutContactLink.shown), rect());
}

CAboutDlg::~CAboutDlg() = default;

QRect CAboutDlg::DialogRect(int x, int y, int width, int height) const {
  return QRect(x * baseUnitX_ / 4, y * baseUnitY_ / 8, width * baseUnitX_ / 4,
               height * baseUnitY_ / 8);
}

void CAboutDlg::paintEvent(QPaintEvent* event) {
  QDialog::paintEvent(event);
  QPainter painter(this);
  painter.setPen(kLinkColour);
  painter.drawText(websiteRect_, Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine,
                   QString::fromUtf8(kAboutWebsiteLink.shown));
  painter.drawText(contactRect_, Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine,
                   QString::fromUtf8(kAboutContactLink.shown));
}

void CAboutDlg::mouseMoveEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  if (websiteRect_.contains(at) || contactRect_.contains(at)) {
    setCursor(Qt::PointingHandCursor);
  } else {
    unsetCursor();
  }
  QDialog::mouseMoveEvent(event);
}

void CAboutDlg::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    const QPoint at = event->position().toPoint();
    if (websiteRect_.contains(at)) {
      OpenAddress(kAboutWebsiteLink.opens);
    } else if (contactRect_.contains(at)) {
      OpenAddress(kAboutContactLink.opens);
    }
  }
  QDialog::mousePressEvent(event);
}

void RunAboutBox(QWidget* parent) {
  CAboutDlg box(parent);
  box.exec();
}

}  // namespace velmora
