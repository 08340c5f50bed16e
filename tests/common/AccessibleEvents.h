#pragma once
// The accessibility events of the edit controls, recorded as a screen reader's bridge would get
// them (the offscreen platform has none), and a reader's copy of the text kept by them alone.
#include "ZemMemo.h"

#include <QAccessible>
#include <gtest/gtest.h>

#include <string>
#include <vector>

// The events the control sends, as a listener on a platform with a screen reader would get them.
struct Told {
    QAccessible::Event type;
    int position;
    QString removed, inserted;
};
struct Recorder {
    std::vector<Told> changes;
    std::vector<int> carets;
    int selections = 0;
    Recorder() {
        zem::platform::TMemo::SetAccessibilityListener([this](QAccessibleEvent* e) {
            if (e->type() == QAccessible::TextInserted) {
                const auto* i = static_cast<QAccessibleTextInsertEvent*>(e);
                changes.push_back({e->type(), i->changePosition(), {}, i->textInserted()});
            } else if (e->type() == QAccessible::TextRemoved) {
                const auto* r = static_cast<QAccessibleTextRemoveEvent*>(e);
                changes.push_back({e->type(), r->changePosition(), r->textRemoved(), {}});
            } else if (e->type() == QAccessible::TextUpdated) {
                const auto* u = static_cast<QAccessibleTextUpdateEvent*>(e);
                changes.push_back({e->type(), u->changePosition(), u->textRemoved(), u->textInserted()});
            } else if (e->type() == QAccessible::TextSelectionChanged) {
                ++selections;
            } else if (e->type() == QAccessible::TextCaretMoved) {
                carets.push_back(static_cast<QAccessibleTextCursorEvent*>(e)->cursorPosition());
            }
        });
    }
    ~Recorder() { zem::platform::TMemo::SetAccessibilityListener({}); }
    void Clear() {
        changes.clear();
        carets.clear();
        selections = 0;
    }
    // A reader's copy of the text kept up to date by the events alone (offsets in characters).
    void Apply(std::u32string& copy) const {
        for (const Told& c : changes) {
            ASSERT_LE(std::size_t(c.position) + c.removed.toStdU32String().size(), copy.size());
            EXPECT_EQ(copy.substr(std::size_t(c.position), c.removed.toStdU32String().size()), c.removed.toStdU32String());
            copy.replace(std::size_t(c.position), c.removed.toStdU32String().size(), c.inserted.toStdU32String());
        }
    }
};
