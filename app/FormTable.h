#pragma once
#include <array>
#include <memory>

#include "app/FormId.h"
#include "app/WindowForm.h"

// The 21 screens in FormId order: index i holds the form whose FormId is i + 1.
std::array<std::unique_ptr<WindowForm>, kFormCount> MakeForms();
