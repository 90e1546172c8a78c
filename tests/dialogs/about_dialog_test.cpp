// The about box: texts, the two blue links, the hand cursor and the clicks.
#include "ui/about_dialog.h"

#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "dialogs/dialog_test_support.h"
#include "view/build_settings.h"

namespace velmora::testing {
namespace {

bool HasBluePixel(const QImage& image, const QRect& rect) {
  for (int y = rect.top(); y <= rect.bottom(); ++y) {
    for (int x = rect.left(); x <= rect.right(); ++x) {
      const QColor c = image.pixelColor(x, y);
      if (c.blue() > 200 && c.red() < 80 && c.green() < 80) return true;
    }
  }
  return false;
}

}  // namespace

class AboutDialogTest : public QObject {
  Q_OBJECT

 private slots:
  void showsItsTexts() {
    CAboutDlg box;
    QCOMPARE(box.windowTitle(), QString("About Velmora"));
    QCOMPARE(box.programLabel()->text(), QString("Velmora 1.9 - Ruvo version"));
    QCOMPARE(box.ownershipLabel()->text(), QString::fromUtf8(build::kOwnershipNotice));
    QCOMPARE(box.legalWarningLabel()->text(), QString::fromUtf8(build::kLegalWarning));
    QCOMPARE(box.trademarkLabel()->text(), QString::fromUtf8(build::kTrademarkNotice));
    QCOMPARE(box.okButton()->text(), QString("OK"));
    QStringList texts;
    for (const QLabel* l : box.findChildren<QLabel*>()) texts << l->text();
    QVERIFY(texts.contains("Contact"));
    QVERIFY(texts.contains("Website"));
  }

  void noticesUseTheSmallFont() {
    CAboutDlg box;
    QCOMPARE(box.legalWarningLabel()->font().pixelSize(), 11);
    QCOMPARE(box.trademarkLabel()->font().pixelSize(), 11);
    QCOMPARE(box.legalWarningLabel()->font().weight(), QFont::ExtraLight);
    QVERIFY(box.programLabel()->font().pixelSize() != 11);
  }

  void linksAreDrawnInBlueInTheirPlaces() {
    CAboutDlg box;
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    const QImage picture = box.grab().toImage();
    QVERIFY(!box.websiteLinkRect().isEmpty());
    QVERIFY(!box.contactLinkRect().intersects(box.websiteLinkRect()));
    QVERIFY(box.contactLinkRect().right() < box.websiteLinkRect().left());
    for (const auto& [place, text] : {std::pair{box.websiteLinkRect(), build::kWebsiteUrl},
                                      std::pair{box.contactLinkRect(), build::kSupportEmail}}) {
      QVERIFY(box.rect().contains(place));
      QVERIFY(place.width() >= box.fontMetrics().horizontalAdvance(QString::fromUtf8(text)));
    }
    QVERIFY(HasBluePixel(picture, box.websiteLinkRect()));
    QVERIFY(HasBluePixel(picture, box.contactLinkRect()));
  }

  void handCursorOnlyOverTheLinks() {
    CAboutDlg box;
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QTest::mouseMove(&box, box.websiteLinkRect().center());
    QCOMPARE(box.cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseMove(&box, QPoint(2, box.height() - 2));
    QCOMPARE(box.cursor().shape(), Qt::ArrowCursor);
    QTest::mouseMove(&box, box.contactLinkRect().center());
    QCOMPARE(box.cursor().shape(), Qt::PointingHandCursor);
  }

  void clicksOpenTheirPages() {
    OpenedPages opened;
    CAboutDlg box;
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QTest::mouseClick(&box, Qt::LeftButton, {}, box.websiteLinkRect().center());
    QTest::mouseClick(&box, Qt::LeftButton, {}, box.contactLinkRect().center());
    QTest::mouseClick(&box, Qt::RightButton, {}, box.contactLinkRect().center());
    QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(2, box.height() - 2));
    QCOMPARE(opened.urls().size(), size_t{2});
    QCOMPARE(opened.urls()[0], QUrl(build::kWebsiteUrl));
    QCOMPARE(opened.urls()[1], QUrl(build::kSupportUrl));
  }
};

namespace {
const RegisterDialogSuite kRegister("AboutDialogTest",
                                    [] { return std::make_unique<AboutDialogTest>(); });
}  // namespace

}  // namespace velmora::testing

#include "about_dialog_test.moc"
