#include "vngui/charts/ChartBuilder.h"

ChartBuilder::ChartBuilder() = default;
ChartBuilder::~ChartBuilder() = default;

void ChartBuilder::SetLogo(const wxImage& image, vnchart::DrawArea& area)
{
    if (!image.IsOk())
        return;
    const int w = image.GetWidth(), h = image.GetHeight();
    area.setSize(w, h, 0xFFFFFF);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            const int alpha = image.HasAlpha() ? image.GetAlpha(x, y) : 255;
            const int colour = ((255 - alpha) << 24) | (image.GetRed(x, y) << 16) | (image.GetGreen(x, y) << 8) |
                               image.GetBlue(x, y);
            area.pixel(x, y, colour);
        }
    area.resize(static_cast<int>(70.0 / h * w), 70, 1, 1.0);
}
