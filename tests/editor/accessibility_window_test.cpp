// The window as assistive technology reads it, through Qt's accessibility interfaces: what the
// surface offers, the names of boxes and controls, and the status line; and what the widgets tell
// the accessibility layer when they change.

#include <QAccessible>
#include <QStringList>
#include <algorithm>
#include <optional>
#include <ostream>
#include <utility>
#include <vector>

#include "editor/accessibility/network_accessibility.h"

#include "window_fixture.h"

namespace porog {
namespace {

using testing::WindowTest;

class AccessibilityWindowTest : public WindowTest {
  protected:
    QAccessibleInterface* of(QObject* object) const {
        return QAccessible::queryAccessibleInterface(object);
    }
    // The names of what the surface offers, in its order.
    QStringList offered() const {
        QAccessibleInterface* surface = of(&form_->surface());
        QStringList names;
        for (int i = 0; i < surface->childCount(); ++i) {
            QAccessibleInterface* child = surface->child(i);
            EXPECT_EQ(surface->indexOfChild(child), i);
            EXPECT_EQ(child->parent()->object(), &form_->surface());
            names << child->text(QAccessible::Name);
        }
        return names;
    }
    QString name(QObject* object) const { return of(object)->text(QAccessible::Name); }
};

// The fields are named by the labels before them.
const QStringList kControls{
    "Запустить",  ">",          "Для активации:",           "Для активации:",
    "Активация:", "Активация:", "Номер ячейки для очереди", "Добавить"};

TEST_F(AccessibilityWindowTest, TheSurfaceOffersControlsPlacedCellsAndLinksInUse) {
    EXPECT_EQ(offered(), kControls);

    placeTwoLinkedCells();
    form_->tick();
    QStringList expected = kControls;
    expected << "Ячейка 0: порог 2, активация 0"
             << "Ячейка 1: порог 2, активация 0"
             << "Связь 0 → 1, вес 1";
    EXPECT_EQ(offered(), expected);

    // A removed cell goes back to the corner and out of the tree; its link stays.
    doubleClickBox(form_->cellBox(0));
    expected.removeAt(kControls.size());
    EXPECT_EQ(offered(), expected);
}

TEST_F(AccessibilityWindowTest, BoxesHaveARoleAndFreeBoxesAreNotShown) {
    placeTwoLinkedCells();
    for (BoxWidget* box : {&form_->cellBox(0), &form_->linkBox(0)}) {
        EXPECT_EQ(of(box)->role(), QAccessible::StaticText);
        EXPECT_FALSE(of(box)->state().invisible);
    }
    doubleClickBox(form_->cellBox(1));  // free again, in the corner
    for (BoxWidget* box : {&form_->cellBox(1), &form_->cellBox(123), &form_->linkBox(95)}) {
        EXPECT_EQ(name(box), "");
        EXPECT_TRUE(of(box)->state().invisible);
        EXPECT_EQ(of(&form_->surface())->indexOfChild(of(box)), -1);
    }
    // The tooltip, the cell's number, is its description.
    EXPECT_EQ(of(&form_->cellBox(1))->text(QAccessible::Description), "1");
}

TEST_F(AccessibilityWindowTest, ACellsNameFollowsTheTick) {
    placeTwoLinkedCells();
    form_->tick();
    EXPECT_EQ(name(&form_->cellBox(0)), "Ячейка 0: порог 2, активация 0");
    pressBox(form_->cellBox(0), Qt::RightButton);
    type("tNowAct", "5");
    ASSERT_EQ(state().nowAct(0), 5);
    // Like the box, the name shows the new activation once the tick has written it.
    EXPECT_EQ(name(&form_->cellBox(0)), "Ячейка 0: порог 2, активация 0");
    form_->tick();
    EXPECT_EQ(name(&form_->cellBox(0)), "Ячейка 0: порог 2, активация 5");
    click("Command1");
    EXPECT_EQ(name(&form_->cellBox(0)), "Ячейка 0: порог 2, активация 5, жёлтая");
}

TEST_F(AccessibilityWindowTest, ALinksNameTellsItsWeight) {
    placeTwoLinkedCells();
    EXPECT_EQ(name(&form_->linkBox(0)), "Связь 0 → 1, вес 1");
    ASSERT_FALSE(answerWeightPrompt(0, QStringLiteral("3")).isEmpty());
    EXPECT_EQ(name(&form_->linkBox(0)), "Связь 0 → 1, вес 3");
}

TEST_F(AccessibilityWindowTest, ControlsAreNamedByCaptionsAndLabels) {
    struct Row {
        const char* control;
        QAccessible::Role role;
        const char* name;
        const char* label;  // the control that labels it, if any
    };
    for (const Row& row : {
             Row{"Command1", QAccessible::Button, "Запустить", nullptr},
             Row{"Command2", QAccessible::Button, ">", nullptr},
             Row{"Command3", QAccessible::Button, "Добавить", nullptr},
             Row{"textAct", QAccessible::EditableText, "Для активации:", "Label1"},
             Row{"tNowAct", QAccessible::EditableText, "Активация:", "Label2"},
             Row{"toBegin", QAccessible::EditableText, "Номер ячейки для очереди", nullptr},
         }) {
        QAccessibleInterface* control = of(this->control<QWidget>(row.control));
        EXPECT_EQ(control->role(), row.role) << row.control;
        EXPECT_EQ(control->text(QAccessible::Name), QString::fromUtf8(row.name)) << row.control;
        if (!row.label) continue;
        const auto labelledBy = control->relations(QAccessible::Label);
        ASSERT_EQ(labelledBy.size(), 1) << row.control;
        EXPECT_EQ(labelledBy.first().first->object(), this->control<QLabel>(row.label));
    }
}

TEST_F(AccessibilityWindowTest, TheStatusLineIsANotificationThatAppearsWithARefusal) {
    QAccessibleInterface* status = of(control<QLabel>("status"));
    EXPECT_EQ(status->role(), QAccessible::Notification);
    EXPECT_TRUE(status->state().invisible);
    EXPECT_EQ(status->text(QAccessible::Name), "");

    click("Command1");
    type("toBegin", "abc");
    click("Command3");
    EXPECT_FALSE(status->state().invisible);
    EXPECT_EQ(status->text(QAccessible::Name), form_->statusText());
    EXPECT_TRUE(status->text(QAccessible::Name).startsWith("Ячейка не добавлена в очередь"));

    type("toBegin", "3");
    click("Command3");
    EXPECT_TRUE(status->state().invisible);
}

// What the widgets tell the accessibility layer, heard through listeners of the test's own.
class WidgetNoticesTest : public WindowTest {
  protected:
    struct Notice {
        const QWidget* widget;
        std::optional<BoxChange> change;  // nothing: the status line, with its text
        QString text;
        friend bool operator==(const Notice&, const Notice&) = default;
        friend std::ostream& operator<<(std::ostream& out, const Notice& n) {
            return out << n.widget->objectName().toStdString() << " "
                       << (n.change ? static_cast<int>(*n.change) : -1) << " "
                       << n.text.toStdString();
        }
    };
    static inline std::vector<Notice> heard_;

    void SetUp() override {
        WindowTest::SetUp();
        heard_.clear();
        BoxWidget::setChangeListener([](BoxWidget& box, BoxChange change) {
            heard_.push_back({&box, change, {}});
        });
        Form1::setStatusListener([](QLabel& status) {
            heard_.push_back({&status, std::nullopt, status.text()});
        });
    }
    void TearDown() override { installNetworkAccessibility(); }

    std::vector<Notice> take() { return std::exchange(heard_, {}); }
    Notice box(BoxWidget& box, BoxChange change) const { return {&box, change, {}}; }
    Notice status() const {
        auto* line = control<QLabel>("status");
        return {line, std::nullopt, line->text()};
    }
};

TEST_F(WidgetNoticesTest, ABoxTellsWhenItComesGoesAndShowsSomethingElse) {
    pressSurface({200, 300});
    EXPECT_EQ(take(), std::vector{box(form_->cellBox(0), BoxChange::Placed)});
    form_->tick();  // writes the activation under the threshold
    EXPECT_EQ(take(), std::vector{box(form_->cellBox(0), BoxChange::Reshown)});
    form_->tick();
    EXPECT_EQ(take(), std::vector<Notice>{});  // nothing new to show, nothing told

    click("Command1");  // paints every cell yellow; only the placed one is told
    EXPECT_EQ(take(), std::vector{box(form_->cellBox(0), BoxChange::Reshown)});

    pressSurface({400, 300});
    pressBox(form_->cellBox(0), Qt::LeftButton);
    pressBox(form_->cellBox(1), Qt::LeftButton);
    const std::vector<Notice> linking = take();
    EXPECT_NE(std::ranges::find(linking, box(form_->linkBox(0), BoxChange::Placed)), linking.end());

    doubleClickBox(form_->cellBox(0));
    EXPECT_EQ(take(), std::vector{box(form_->cellBox(0), BoxChange::Freed)});
}

TEST_F(WidgetNoticesTest, TheStatusLineTellsEachRefusalAlsoWhenItIsTheSame) {
    click("Command1");
    take();
    type("toBegin", "abc");
    click("Command3");
    const Notice refusal = status();
    ASSERT_TRUE(refusal.text.startsWith("Ячейка не добавлена в очередь"));
    EXPECT_EQ(take(), std::vector{refusal});
    click("Command3");
    EXPECT_EQ(take(), std::vector{refusal});
    click("Command1");  // nothing refused: the line empties, and says so once
    EXPECT_EQ(take(), std::vector{status()});
    EXPECT_EQ(status().text, "");
    click("Command1");
    EXPECT_EQ(take(), std::vector<Notice>{});
}

}  // namespace
}  // namespace porog
