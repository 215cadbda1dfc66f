/*
 * Swaps picture files on a label as the mouse enters, leaves, presses and releases, and turns a
 * press and release into signals. The pictures go through LoadPicture, which joins folder and
 * name, so SetPath has to come before a picture in that folder can appear.
 */
#include "windows/TImageButton.h"

#include <QFileInfo>
#include <QMouseEvent>
#include <QPixmap>

TImageButton::TImageButton(QWidget* parent) : QLabel(parent) {}

void TImageButton::SetPath(const QString& path)
{
    m_path = path;
    // An empty path stays empty; a separator added to it would make the names start at the root.
    if (!m_path.isEmpty() && !m_path.endsWith(QLatin1Char('/')) &&
        !m_path.endsWith(QLatin1Char('\\')))
        m_path += QLatin1Char('/');
    LoadPicture(m_up);
}

void TImageButton::SetUpImage(const QString& name)
{
    m_up = name;
    LoadPicture(m_up);
}

void TImageButton::SetEnabled(bool on)
{
    m_enabled = on;
    LoadPicture(on ? m_up : m_disable);
}

bool TImageButton::LoadPicture(const QString& name)
{
    const QString file = m_path + name;
    if (name.isEmpty() || !QFileInfo(file).isFile())
        return false;
    QPixmap picture;
    if (!picture.load(file))
        return false;
    setPixmap(picture);
    return true;
}

void TImageButton::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        m_pressed = true;
        if (m_enabled)
            LoadPicture(m_down);
    }
    QLabel::mousePressEvent(event);
}

void TImageButton::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    if (event->button() == Qt::LeftButton && m_enabled)
        LoadPicture(m_up);
    QLabel::mouseReleaseEvent(event);
    // The far edges count here but not for clicked: at a width of 100, x = 100 passes this test
    // while rect() ends at 99.
    if (m_enabled && pos.x() >= 0 && pos.x() <= width() && pos.y() >= 0 && pos.y() <= height())
        emit mouseReleased(event->button(), pos);
    if (event->button() == Qt::LeftButton && m_pressed) {
        // Cleared before the signal, so a handler that runs its own event loop finds no press
        // pending.
        m_pressed = false;
        if (rect().contains(pos))
            emit clicked();
    }
}

void TImageButton::enterEvent(QEnterEvent* event)
{
    QLabel::enterEvent(event);
    if (m_enabled)
        LoadPicture(m_mouse);
}

void TImageButton::leaveEvent(QEvent* event)
{
    QLabel::leaveEvent(event);
    if (m_enabled)
        LoadPicture(m_up);
}
