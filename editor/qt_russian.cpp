#include "qt_russian.h"

#include <QCoreApplication>
#include <QTranslator>

namespace porog {

namespace {

// Qt's Russian translation keeps the standard button "OK" in Latin letters; Russian Windows and
// Russian desktops write it "ОК", and a screen reader speaks the Cyrillic word as Russian.
class CyrillicOk final : public QTranslator {
  public:
    QString translate(const char* context, const char* sourceText, const char* disambiguation,
                      int n) const override {
        Q_UNUSED(disambiguation);
        Q_UNUSED(n);
        if (qstrcmp(sourceText, "OK") == 0 &&
            (qstrcmp(context, "QPlatformTheme") == 0 || qstrcmp(context, "QDialogButtonBox") == 0))
            return QStringLiteral("ОК");
        return {};
    }
    bool isEmpty() const override { return false; }
};

}  // namespace

bool installQtRussian() {
#if defined(POROG_HAVE_QT_RUSSIAN)
    // Both live as long as the application, which only keeps pointers to them.
    static QTranslator translator;
    static CyrillicOk cyrillicOk;
    if (!translator.load(QStringLiteral(":/porog/translations/qtbase_ru.qm"))) return false;
    // The translator installed last is asked first.
    return QCoreApplication::installTranslator(&translator) &&
           QCoreApplication::installTranslator(&cyrillicOk);
#else
    return false;
#endif
}

}  // namespace porog
