#pragma once

#include <QString>

class QTextBrowser;

// Loads a page of the edition's web host (host, a deployment setting) into
// a view, for the rooms' banners and sponsor pages. Only http and https
// addresses are fetched; the page shown last is not loaded again.
void OpenServicePage(QTextBrowser* view, const QString& host, const QString& page);
