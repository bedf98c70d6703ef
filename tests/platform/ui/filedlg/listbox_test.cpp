// List boxes: the data record, type-ahead in sorted lists, columns.

#include "platform/ui/sortedlistbox.h"

#include "platform/base/mazovia.h"
#include "platform/ui/dialog.h"
#include "platform/ui/scroll_bar.h"
#include "platform/ui/ui_fixture.h"

namespace mtw {
namespace {

class ListBoxTest : public UiTest {
  protected:
    // A dialog with one sorted list of `items` (and its bar), focused.
    TSortedListBox* Make(TDialog& d, std::vector<std::string> items, int cols = 1) {
        TScrollBar* bar = d.Insert(std::make_unique<TScrollBar>(TRect(22, 2, 23, 8)));
        auto* list = d.Insert(std::make_unique<TSortedListBox>(TRect(2, 2, 22, 8), cols, bar));
        list->NewList(std::move(items));
        list->Select();
        return list;
    }
    std::string FocusedText(TSortedListBox* l) { return l->GetText(l->focused, 255); }
};

TEST_F(ListBoxTest, TypeAheadFindsTheFirstItemStartingWithTheTypedText) {
    TDialog d(TRect(0, 0, 30, 12), "Lista");
    auto* list = Make(d, {"wisnia", "gruszka", "Jablko", "jarzebina", "Agrest", "gruszka2"});
    EXPECT_EQ(list->List().front(), "Agrest");  // sorted, ASCII case ignored
    struct Step {
        uint16_t key;
        const char* focused;
        const char* typed;
    };
    const Step steps[] = {
        {'j', "Jablko", "j"},      {'a', "Jablko", "ja"},      // the first of the two that start so
        {'r', "jarzebina", "jar"}, {'x', "jarzebina", "jar"},  // no item starts with "jarx": the
                                                               // key is refused
        {kbBack, "Jablko", "ja"},  {kbBack, "Jablko", "j"},   {kbBack, "Jablko", ""},
        {'g', "gruszka", "g"},     {kbDown, "gruszka2", ""},  // any other move starts a new prefix
        {'a', "Agrest", "a"},
    };
    for (const Step& s : steps) {
        term->Key(s.key < 0x100 ? KeyCodeOfChar(static_cast<uint8_t>(s.key)) : s.key).Then([&, s] {
            EXPECT_EQ(FocusedText(list), s.focused) << s.typed;
            EXPECT_EQ(list->SearchText(), s.typed);
        });
    }
    term->Key(kbEsc);
    Exec(&d);
}

TEST_F(ListBoxTest, DataIsTheFocusedIndex) {
    TDialog d(TRect(0, 0, 30, 12), "Lista");
    auto* list = Make(d, {"a", "b", "c", "d"});
    ASSERT_EQ(d.DataSize(), 2u);
    std::vector<uint8_t> rec{2, 0};
    d.SetData(rec);
    EXPECT_EQ(FocusedText(list), "c");
    term->Key(kbDown).Key(kbDown).Key(kbEsc);  // the last item stays the last
    Exec(&d);
    d.GetData(rec);
    EXPECT_EQ(rec, (std::vector<uint8_t>{3, 0}));
}

TEST_F(ListBoxTest, ColumnsFillTopToBottomAndMoveSideways) {
    TDialog d(TRect(0, 0, 30, 12), "Lista");
    std::vector<std::string> items;
    for (char c = 'a'; c <= 'p'; ++c) items.push_back(std::string(3, c));
    auto* list = Make(d, items, 2);  // 6 rows a column
    term->Then([&] {
        const TPoint o = list->MakeGlobal({0, 0});
        EXPECT_EQ(term->Text(o.x + 1, o.y, 3), "aaa");
        EXPECT_EQ(term->Text(o.x + 12, o.y, 3), "ggg");  // the second column starts at 7
        EXPECT_EQ(term->Char(o.x + 10, o.y), 0xB3);      // the divider
    });
    term->Key(kbRight).Then([&] { EXPECT_EQ(FocusedText(list), "ggg"); });
    term->Key(kbRight).Then([&] {
        EXPECT_EQ(FocusedText(list), "mmm");
        EXPECT_EQ(list->top_item, 6);  // scrolled by a column
    });
    term->Key(kbCtrlPgUp).Then([&] { EXPECT_EQ(list->top_item, 0); });
    term->Key(kbEsc);
    Exec(&d);
}

TEST_F(ListBoxTest, SpaceAndDoubleClickSelect) {
    struct Probe : TDialog {
        Probe() : TDialog(TRect(0, 0, 30, 12), "Lista") {}
        void HandleEvent(TEvent& e) override {
            if (e.what == evBroadcast && e.message.command == cmListItemSelected) ++selected;
            TDialog::HandleEvent(e);
        }
        int selected = 0;
    } d;
    auto* list = Make(d, {"a", "b"});
    // The dialog sits at the desktop's corner: the list's second item is on
    // row 3, from column 2.
    term->Key(kbSpace).Click(4, 3).Click(4, 3).Key(kbEsc);
    Exec(&d);
    EXPECT_EQ(d.selected, 2);
    EXPECT_EQ(FocusedText(list), "b");
}

}  // namespace
}  // namespace mtw
