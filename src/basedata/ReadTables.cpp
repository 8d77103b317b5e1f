// Table states, the desk group of each table, tables and table groups.
#include "basedata/BaseDataFields.h"
#include "basedata/BaseDataReader.h"
#include "foundation/MenuTools.h"
#include "model/MenuData.h"

using namespace basedata;

namespace {
// The table-state list and the table-group list both use this code for their all-tables entry;
// whether it is found decides if a default is added.
const QString ALL_CODE = QStringLiteral("-1");

constexpr KeyList STATE_KEYS{"id", "no", "name", "back_color", "font_color"};
constexpr KeyList DESK_GROUP_DETAIL_KEYS{"desk_group_no", "desk_no"};
constexpr KeyList DESK_KEYS{"id", "no", "name"};

// Colour texts are AARRGGBB; each part is kept as its two-character text.
QString colourPart(const QString &colour, int begin)
{
    // Takes two characters starting at begin, as MenuTools::stringBySubString counts them; callers
    // pass 1, 3, 5 and 7 for alpha, red, green and blue.
    return MenuTools::stringBySubString(colour, begin, 2);
}
} // namespace

void BaseDataReader::readTables(const TopLevel &document)
{
    SeatInfoOper &seats = *m_menuData.seatInfoOper;

    // Table states.
    const BaseDataValue::Elements states = document.list<"desk_state_list">();
    // An absent or empty state list adds nothing, not even the default state.
    if (!states.empty()) {
        bool hasAllState = false;
        for (const BaseDataValue value : states) {
            const Fields<STATE_KEYS> element(value);
            const QString id = element.optionalText<"id">();
            QString no, name;
            if (!element.require<"no", "name">(no, name))
                continue;
            // An absent colour takes a fixed default text, which is split below like any other
            // colour.
            const QString back = element.textOrDefault<"back_color">(QStringLiteral("FF000000"));
            const QString font = element.textOrDefault<"font_color">(QStringLiteral("FFFFFFFF"));
            auto state = std::make_shared<SeatState>();
            state->stateid = id;
            state->stateCode = no;
            state->stateName = name;
            state->stateMessage = QString();
            state->bgR = colourPart(back, 3);
            state->bgG = colourPart(back, 5);
            state->bgB = colourPart(back, 7);
            state->bgA = colourPart(back, 1);
            state->fR = colourPart(font, 3);
            state->fG = colourPart(font, 5);
            state->fB = colourPart(font, 7);
            state->fA = colourPart(font, 1);
            seats.insertState(state);
            // Only states that passed the no/name check can set the flag.
            hasAllState = hasAllState || no == ALL_CODE;
        }
        // If no state coded "-1" is among the stored ones, SeatState's default is added after
        // them.
        if (!hasAllState)
            seats.insertState(SeatState::defaultValue());
    }

    // Which group each table belongs to; the last entry for a table wins.
    m_deskGroupOf.clear();
    // This must run before the table loop, which looks each table up here; QHash::insert replaces,
    // so a table listed twice keeps its last group.
    for (const BaseDataValue value : document.list<"desk_group_detail_list">()) {
        const Fields<DESK_GROUP_DETAIL_KEYS> element(value);
        QString groupNo, deskNo;
        if (element.require<"desk_group_no", "desk_no">(groupNo, deskNo))
            m_deskGroupOf.insert(deskNo, groupNo);
    }

    // Tables: one without a group is never shown, so it is not stored.
    for (const BaseDataValue value : document.list<"desk_name_list">()) {
        const Fields<DESK_KEYS> element(value);
        const QString id = element.optionalText<"id">();
        QString no, name;
        if (!element.require<"no", "name">(no, name))
            continue;
        // A table whose no has no group entry is skipped; the group code itself is not checked
        // against the group list read below.
        const auto group = m_deskGroupOf.constFind(no);
        if (group == m_deskGroupOf.constEnd())
            continue;
        auto seat = std::make_shared<SeatInfo>();
        seat->id = id;
        seat->code = no;
        seat->name = name;
        seat->groupCode = group.value();
        seats.insertInfo(seat);
    }

    // Table groups, with the all-tables group in front unless the list has one.
    const BaseDataValue::Elements groups = document.list<"desk_group_list">();
    // As with states, an empty group list adds no all-tables group.
    if (!groups.empty()) {
        bool hasAllGroup = false;
        for (const BaseDataValue value : groups) {
            const Fields<DESK_KEYS> element(value);
            const QString id = element.optionalText<"id">();
            QString no, name;
            if (!element.require<"no", "name">(no, name))
                continue;
            auto group = std::make_shared<SeatGroup>();
            group->groupid = id;
            group->groupCode = no;
            group->groupName = name;
            seats.insertGroup(group);
            hasAllGroup = hasAllGroup || no == ALL_CODE;
        }
        // It is added after the listed groups, with "-1" as both id and code; where it ends up in
        // the group order is left to insertGroup.
        if (!hasAllGroup) {
            auto all = std::make_shared<SeatGroup>();
            all->groupid = ALL_CODE;
            all->groupCode = ALL_CODE;
            all->groupName = QStringLiteral("全部");
            seats.insertGroup(all);
        }
    }
}
