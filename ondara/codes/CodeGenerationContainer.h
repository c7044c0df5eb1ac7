#pragma once

#include "shell/PlaceholderPage.h"

/** The identifier code generator page. */
class CodeGenerationContainer : public PlaceholderPage
{
public:
    CodeGenerationContainer() : PlaceholderPage ("Generate Codes") {}
};
