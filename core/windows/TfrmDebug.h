#pragma once

#include "system/FrameLog.h"

#include <QWidget>

class QPlainTextEdit;
struct TMyInfo;

// Beginning of the member ids of the developers, who may open the debug
// window while the debug switch is on.
inline constexpr const char* DeveloperIdPrefix = "qdev";

// Whether the member may open the debug window: the tester and engine
// editions always; the operator editions and developers with the debug switch.
bool DebugWindowAllowed(const TMyInfo& me);

// The frame log's window. Created once at start; closing it only hides it,
// and the log goes on filling it.
class TfrmDebug : public QWidget, public FrameLogSink
{
    Q_OBJECT
public:
    explicit TfrmDebug(QWidget* parent = nullptr);

    // Shows the window when DebugWindowAllowed; does nothing otherwise.
    void ShowByRule(const TMyInfo& me);

    int LineCount() const override;
    void Clear() override;
    void AddLine(const QString& line) override;

    QPlainTextEdit* mmMsg = nullptr;

private:
    // Lines as the log counts them: a frame's closing LF does not start a
    // line of its own.
    int m_lines = 0;
};
