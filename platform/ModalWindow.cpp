/*
 * Shows a dialog modally and returns its result. In a normal run this is the dialog's own exec().
 * Under TestHooks the dialog is only shown, the next queued handler answers it, and the dialog is
 * rejected if it is still open afterwards. A FocusReturn made before the dialog is shown gives
 * back the active window and focus field when ShowModal returns. HoldApplicationModal hides and
 * re-shows a window so that its new modality takes effect.
 */
#include "platform/ModalWindow.h"

#include "platform/TestHooks.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>

FocusReturn::FocusReturn() : window_(QApplication::activeWindow()), focus_(QApplication::focusWidget()) {}

FocusReturn::~FocusReturn()
{
    // The QPointer is null if the window was deleted meanwhile; a hidden or deleted window gets
    // nothing back.
    if (!window_ || !window_->isVisible())
        return;
    window_->activateWindow();
    // The field gets the focus back only if it still sits in that same window and can be seen.
    if (focus_ && focus_->window() == window_ && focus_->isVisible())
        focus_->setFocus(Qt::ActiveWindowFocusReason);
}

int ShowModal(QDialog *dialog)
{
    // A dialog has a title and a close box, never minimise or maximise buttons (without
    // explicit hints the window manager may add them).
    if (!(dialog->windowFlags() & Qt::FramelessWindowHint))
        dialog->setWindowFlags((dialog->windowFlags() & ~(Qt::WindowMinMaxButtonsHint | Qt::WindowContextHelpButtonHint)) |
                               Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // Made before the dialog shows, so it records the window that was active before; its
    // destructor runs on each return below.
    const FocusReturn focus;
    if (!TestHooks::active())
        return dialog->exec();

    QPointer<QDialog> guard(dialog);
    TestHooks::modalWindows << dialog->objectName();
    // A dialog with no queued answer fails the test and counts as Rejected.
    if (TestHooks::modalHandlers.empty()) {
        TestHooks::fail("Modal window without a queued answer: " + dialog->objectName());
        return QDialog::Rejected;
    }
    auto handler = std::move(TestHooks::modalHandlers.front());
    TestHooks::modalHandlers.pop_front();
    int result = QDialog::Rejected;
    // The result stays Rejected unless the dialog finishes; with the dialog as context, the
    // connection ends with the dialog.
    const auto connection = QObject::connect(dialog, &QDialog::finished, dialog, [&result](int r) { result = r; });
    dialog->setResult(QDialog::Rejected);
    dialog->show();
    // Lets the dialog be shown before the handler acts on it.
    QCoreApplication::processEvents();
    handler(dialog);
    // The guard is null if the handler deleted the dialog.
    if (guard && dialog->isVisible())
        dialog->reject();
    // The lambda holds a reference to a local, so a later finish must not reach it.
    QObject::disconnect(connection);
    return result;
}

void HoldApplicationModal(QWidget *window)
{
    const bool wasVisible = window->isVisible();
    window->hide();
    window->setWindowModality(Qt::ApplicationModal);
    if (wasVisible)
        window->show();
}
