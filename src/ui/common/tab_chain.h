#pragma once
// Tab order as the controls stand on screen, whatever order they were made in.
#include <QWidget>

#include <cstddef>
#include <span>

namespace quorvel {

// Tab goes from each widget of `widgets` to the next, and Shift+Tab back.
inline void ChainTabOrder(std::span<QWidget* const> widgets)
{
    for (std::size_t k = 0; k + 1 < widgets.size(); ++k)
        QWidget::setTabOrder(widgets[k], widgets[k + 1]);
}

}  // namespace quorvel
