// The tab strip as screen readers see it through Qt's AT-SPI bridge: the
// strip is a page tab list; each present tab is a page tab child, in the
// order of the tabs, named by its caption, selected while it is the active
// tab, focused while the strip has the focus and it is the front tab, with
// its place on the screen and a press action that chooses it as a click does.
#pragma once

#include <QObject>

class QAccessibleInterface;
class QString;

namespace zelvaro {

// The factory Qt asks for a widget's accessible object: the strip's for a
// TabViewQt, nothing (Qt's own) for any other.
QAccessibleInterface* TabAccessibleFactory(const QString& className, QObject* object);

// Installs the factory once; the strip's view does it when it is made.
void InstallTabAccessibility();

} // namespace zelvaro
