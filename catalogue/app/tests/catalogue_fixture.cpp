// SPDX-License-Identifier: GPL-2.0-or-later
// The main window resized as the user resizes it.
#include "catalogue_fixture.h"

#include "form1.h"

void CatalogueFixture::resizeOuter(int width, int height)
{
    Form1->resize(QSize(width, height) - (Form1->frameGeometry().size() - Form1->size()));
}
