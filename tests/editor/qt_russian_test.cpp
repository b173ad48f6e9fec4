// Qt's own texts in the window are Russian whatever the system's language: the weight prompt's
// buttons and a field's context menu. CTest runs this program under several locales.

#include <QAccessible>
#include <QAction>
#include <QContextMenuEvent>
#include <QDialogButtonBox>
#include <QMenu>
#include <QRegularExpression>

#include "window_fixture.h"

namespace porog {
namespace {

using testing::WindowTest;

// A text a Russian user reads: Cyrillic letters and no Latin ones (mnemonic marks aside).
void expectRussian(const QString& text, const char* what) {
    static const QRegularExpression latin(QStringLiteral("[A-Za-z]"));
    static const QRegularExpression cyrillic(QStringLiteral("\\p{Cyrillic}"));
    EXPECT_TRUE(text.contains(cyrillic) && !text.contains(latin))
        << what << ": \"" << text.toStdString() << '"';
}

TEST_F(WindowTest, WeightPromptButtonsAreRussian) {
    placeTwoLinkedCells();
    QStringList texts;
    answerWeightPrompt(0, std::nullopt, [&] {
        auto* box = QApplication::activeModalWidget()->findChild<QDialogButtonBox*>();
        ASSERT_NE(box, nullptr);
        for (QAbstractButton* button : box->buttons()) {
            texts << button->text();
            // What a screen reader says for the button.
            texts << QAccessible::queryAccessibleInterface(button)->text(QAccessible::Name);
        }
    });
    ASSERT_EQ(texts.size(), 4);
    for (const QString& text : texts) expectRussian(text, "prompt button");
}

TEST_F(WindowTest, FieldContextMenuIsRussian) {
    QLineEdit* field = control<QLineEdit>("textAct");
    // A right press opens the menu, which stays open until it is closed.
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5),
                            field->mapToGlobal(QPoint(5, 5)));
    QCoreApplication::sendEvent(field, &event);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    QStringList texts;
    for (QAction* action : menu->actions())
        if (!action->isSeparator()) texts << action->text();
    menu->close();
    ASSERT_FALSE(texts.isEmpty());
    // The shortcut after the tab ("Ctrl+Z") is the keys' names, the same in every language.
    for (const QString& text : texts) expectRussian(text.section(QLatin1Char('\t'), 0, 0), "menu");
}

}  // namespace
}  // namespace porog
