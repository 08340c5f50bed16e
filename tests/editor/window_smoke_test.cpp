/*
 * Checks that a fresh window holds one unnamed tab, then types three characters and expects text,
 * star and counters to follow.
 */
#include "WindowFixture.h"

using WindowSmoke = WindowFixture;

TEST_F(WindowSmoke, StartsWithOneEmptyDocument) {
    EXPECT_EQ(form->Kielekkeet->count(), 1);
    EXPECT_EQ(TabCaption(0), "~uusi.txt");
    EXPECT_EQ(form->Caption(), "Zem-Editori");
    Type("abc");
    EXPECT_EQ(form->Memo->Text(), "abc");
    EXPECT_EQ(StatusText(), "*       3:1 1/1s 1/1r 3/3m");
}
