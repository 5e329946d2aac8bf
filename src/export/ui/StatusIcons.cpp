/*
 * Draws the five state images at run time on transparent 16x16 pixmaps with antialiasing. Four are
 * a coloured disc with a white mark; the not-generated image is a grey ring on light grey.
 * pixmap() first maps states out of range to NaoGerado, and icon() wraps that pixmap. legenda()
 * gives the label, and NaoGerado's text is also its fallback for any other value.
 */
#include "StatusIcons.h"

#include <QPainter>
#include <QPainterPath>

namespace {

// A filled disc with a darker rim, the common ground of four of the images.
void disc(QPainter& p, const QColor& fill)
{
    p.setPen(QPen(fill.darker(150), 1.0));
    p.setBrush(fill);
    // A 13-pixel circle inset by 1.5, so its 1-pixel rim stays inside the 16-pixel image.
    p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
}

QPen mark(qreal width = 2.0)
{
    // White strokes with round caps, 2 pixels wide unless another width is passed.
    return QPen(Qt::white, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

QPixmap draw(FileState state)
{
    QPixmap pixmap(StatusIcons::kSize, StatusIcons::kSize);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    switch (state) {
    case FileState::DadosIncorretos:
        disc(p, QColor(204, 40, 40));
        p.setPen(mark());
        // Two diagonals draw a cross.
        p.drawLine(QPointF(5.5, 5.5), QPointF(10.5, 10.5));
        p.drawLine(QPointF(10.5, 5.5), QPointF(5.5, 10.5));
        break;
    case FileState::GeradoComSucesso: {
        disc(p, QColor(46, 160, 67));
        p.setPen(mark());
        p.setBrush(Qt::NoBrush);
        QPainterPath check;
        // Three points make a check mark; the brush is cleared so that the open path is not
        // filled.
        check.moveTo(4.5, 8.5);
        check.lineTo(7.0, 11.0);
        check.lineTo(11.5, 5.5);
        p.drawPath(check);
        break;
    }
    case FileState::SendoPreenchido:
        // A clock: the file is still being written.
        disc(p, QColor(240, 170, 30));
        p.setPen(mark(1.6));
        p.drawLine(QPointF(8, 8), QPointF(8, 4.5));
        p.drawLine(QPointF(8, 8), QPointF(10.8, 9.6));
        break;
    case FileState::NenhumaInformacao:
        disc(p, QColor(60, 120, 200));
        p.setPen(mark());
        p.drawLine(QPointF(5, 8), QPointF(11, 8));
        break;
    case FileState::NaoGerado:
        p.setPen(QPen(QColor(140, 140, 140), 1.5));
        p.setBrush(QColor(235, 235, 235));
        p.drawEllipse(QRectF(2, 2, 12, 12));
        break;
    }
    return pixmap;
}

int indexOf(FileState state)
{
    const int i = static_cast<int>(state);
    // A value outside 0 to 4, such as 7 cast to FileState, is drawn as NaoGerado.
    return i >= 0 && i < StatusIcons::kCount ? i : static_cast<int>(FileState::NaoGerado);
}

} // namespace

QPixmap StatusIcons::pixmap(FileState state)
{
    // Drawn on each call: a pixmap kept in a static would outlive the application.
    return draw(static_cast<FileState>(indexOf(state)));
}

QIcon StatusIcons::icon(FileState state)
{
    return QIcon(pixmap(state));
}

QString StatusIcons::legenda(FileState state)
{
    switch (state) {
    case FileState::DadosIncorretos:
        return QStringLiteral("Dados incorretos");
    case FileState::GeradoComSucesso:
        return QStringLiteral("Gerado com Sucesso");
    case FileState::SendoPreenchido:
        return QStringLiteral("Sendo Preenchido");
    case FileState::NenhumaInformacao:
        return QStringLiteral("Nenhuma Informação");
    case FileState::NaoGerado:
        break;
    }
    // Reached for NaoGerado and for any value outside the enum.
    return QStringLiteral("Não Gerado");
}
