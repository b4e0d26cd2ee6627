#pragma once
#include "model/Options.h"

#include <QAction>
#include <QObject>

namespace tw {

// Makes a check item of a menu a view of an on/off option: choosing it hands its new mark to the options, and
// the mark follows the option from then on, for as long as context lives.
inline void BindCheckItem(QAction* item, Options& options, Option option, QObject* context)
{
    Q_ASSERT(item && item->isCheckable());
    item->setEnabled(true);
    item->setChecked(options.isOn(option));
    // A mark the option already has changes nothing, so following the option does not come back here.
    QObject::connect(item, &QAction::toggled, context, [item, &options, option](bool on) {
        options.setOn(option, on);
        item->setChecked(options.isOn(option));
    });
    QObject::connect(&options, &Options::changed, context, [item, option](Option changed, int value) {
        if (changed == option)
            item->setChecked(value != 0);
    });
}

// Makes a group of items a view of an option with one value per item: item i stands for values[i].
template<typename Items, typename Values>
void BindChoiceItems(const Items& items, const Values& values, Options& options, Option option, QObject* context)
{
    const auto showChoice = [items, values](int value) {
        for (std::size_t i = 0; i < std::size(items); ++i)
            items[i]->setChecked(values[i] == value);
    };
    for (std::size_t i = 0; i < std::size(items); ++i) {
        items[i]->setEnabled(true);
        const int value = values[i];
        QObject::connect(items[i], &QAction::triggered, context, [&options, option, value, showChoice] {
            options.set(option, value);
            // Choosing the value in use again keeps its mark.
            showChoice(options.value(option));
        });
    }
    QObject::connect(&options, &Options::changed, context, [option, showChoice](Option changed, int value) {
        if (changed == option)
            showChoice(value);
    });
    showChoice(options.value(option));
}

} // namespace tw
