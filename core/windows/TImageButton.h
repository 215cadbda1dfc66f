#pragma once

#include <QLabel>

// A picture that behaves like a button: the up picture normally, the down
// picture while the left button is held on it, the hover picture while the
// mouse is over it, and the disabled picture while its own enabled flag is
// off. That flag blocks the picture changes and the release signal; the
// widget itself stays enabled, so clicked() is always raised and users test
// Enabled in their handlers.
class TImageButton : public QLabel
{
    Q_OBJECT
    Q_PROPERTY(QString Path READ Path WRITE SetPath)
    Q_PROPERTY(QString UpImage READ UpImage WRITE SetUpImage)
    Q_PROPERTY(QString DownImage READ DownImage WRITE SetDownImage)
    Q_PROPERTY(QString MouseImage READ MouseImage WRITE SetMouseImage)
    Q_PROPERTY(QString DisableImage READ DisableImage WRITE SetDisableImage)
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
public:
    explicit TImageButton(QWidget* parent = nullptr);

    QString Path() const { return m_path; }
    QString UpImage() const { return m_up; }
    QString DownImage() const { return m_down; }
    QString MouseImage() const { return m_mouse; }
    QString DisableImage() const { return m_disable; }
    bool Enabled() const { return m_enabled; }

    // A non-empty folder gets a closing separator; the up picture is loaded.
    void SetPath(const QString& path);
    void SetUpImage(const QString& name);
    void SetDownImage(const QString& name) { m_down = name; }
    void SetMouseImage(const QString& name) { m_mouse = name; }
    void SetDisableImage(const QString& name) { m_disable = name; }
    // Loads the up picture when on, the disabled picture when off.
    void SetEnabled(bool on);

    // Loads Path + name when that file is a picture; otherwise keeps what is shown.
    bool LoadPicture(const QString& name);

signals:
    void clicked();
    // The release inside the button (edges included) while it is enabled.
    void mouseReleased(Qt::MouseButton button, const QPoint& pos);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QString m_path, m_up, m_down, m_mouse, m_disable;
    bool m_enabled = true;
    bool m_pressed = false;
};
