/*
 * Builds the menu bar from a flat design list and hands back one action per design row, in the
 * same order, so callers can match actions to rows by index. A row with no parent starts a new
 * top-level menu; every other row goes into the most recent one, so the list must begin with a
 * top-level row. Radio rows with equal GroupIndex share one QActionGroup within a menu.
 */
#include "shell/MenuBuilder.h"

#include <QActionGroup>
#include <QHash>
#include <QMenu>
#include <QMenuBar>

namespace {

// A shortcut value packs the key code in its low byte and the modifiers in flag bits above it.
constexpr int kKeyCodeMask = 0xFF;
constexpr int kShiftFlag = 0x2000;
constexpr int kAltFlag = 0x8000;

QAction* AddItem(QMenu& menu, const TMenuItemDesign& item, QHash<int, QActionGroup*>& groups) {
  QAction* action = QString::fromUtf8(item.Caption) == QLatin1String("-")
                        ? menu.addSeparator()
                        : menu.addAction(QString::fromUtf8(item.Caption));
  // The design's group travels with the item as its name does, so that the
  // built menu can be compared with its design rows.
  action->setProperty("GroupIndex", item.GroupIndex);
  if (item.ShortCut != 0) action->setShortcut(ShortCutToKeySequence(item.ShortCut));
  if (item.RadioItem) {
    QActionGroup*& group = groups[item.GroupIndex];
    // Made on first use and owned by the menu, so it is deleted with it.
    if (group == nullptr) group = new QActionGroup(&menu);
    action->setCheckable(true);
    action->setChecked(item.Checked);
    group->addAction(action);
  }
  return action;
}

}  // namespace

// For example 0x2000 | 0x41 gives Shift+A: the low byte 0x41 is Qt::Key_A and the 0x2000 bit adds
// Shift.
QKeySequence ShortCutToKeySequence(int shortCut) {
  QKeyCombination combination(static_cast<Qt::Key>(shortCut & kKeyCodeMask));
  Qt::KeyboardModifiers modifiers;
  if (shortCut & kCtrlFlag) modifiers |= Qt::ControlModifier;
  if (shortCut & kShiftFlag) modifiers |= Qt::ShiftModifier;
  if (shortCut & kAltFlag) modifiers |= Qt::AltModifier;
  return QKeySequence(QKeyCombination(modifiers, combination.key()));
}

std::vector<QAction*> BuildMenu(QMenuBar& bar, std::span<const TMenuItemDesign> design) {
  std::vector<QAction*> items;
  QMenu* menu = nullptr;
  QHash<int, QActionGroup*> groups;  // the radio groups of the current menu
  for (const TMenuItemDesign& item : design) {
    QAction* action = nullptr;
    if (item.Parent == nullptr) {
      menu = bar.addMenu(QString::fromUtf8(item.Caption));
      // Groups belong to one menu, so the same GroupIndex in the next menu starts a new group.
      groups.clear();
      action = menu->menuAction();
    } else {
      action = AddItem(*menu, item, groups);
    }
    action->setObjectName(QString::fromUtf8(item.Name));
    items.push_back(action);
  }
  return items;
}
