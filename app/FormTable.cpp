/*
 * Constructs one object of each screen class, from the opening demo to the sandbox, and hands them
 * over as an array of owning pointers to their common base. A screen is known here by its position
 * alone: no number is given to a form or compared with its index, so moving an entry changes what
 * a lookup by index finds. Each class's own header is included because make_unique needs the
 * complete type.
 */
#include "app/FormTable.h"

#include "screens/OpeningDemoForm.h"
#include "screens/MenuShowForm.h"
#include "games/breaker/BreakerGame_Menu.h"
#include "games/breaker/BreakerGame_Tutorial.h"
#include "games/breaker/BreakerGame_Level1.h"
#include "games/breaker/BreakerGame_Level2.h"
#include "games/breaker/BreakerGame_Level3.h"
#include "games/breaker/BreakerGame_Level4.h"
#include "games/rolling/RollingGame_Menu.h"
#include "games/rolling/RollingGame_Tutorial.h"
#include "games/rolling/RollingGame_Level1.h"
#include "games/rolling/RollingGame_Level2.h"
#include "games/rolling/RollingGame_Level3.h"
#include "games/rolling/RollingGame_VS.h"
#include "games/weightlessness/WeightlessnessGame_Menu.h"
#include "games/weightlessness/WeightlessnessGame_Tutorial.h"
#include "games/weightlessness/WeightlessnessGame_Level1.h"
#include "games/weightlessness/WeightlessnessGame_Level2.h"
#include "games/weightlessness/WeightlessnessGame_Level3.h"
#include "games/weightlessness/WeightlessnessGame_Level4.h"
#include "games/freespace/Sandbox.h"

std::array<std::unique_ptr<WindowForm>, kFormCount> MakeForms() {
    // An entry beyond kFormCount does not compile, but with too few entries the elements at the
    // end would be null pointers. Adding or removing a screen therefore means changing the count
    // along with this list.
    std::array<std::unique_ptr<WindowForm>, kFormCount> forms = {
        std::make_unique<OpeningDemoForm>(),
        std::make_unique<MenuShowForm>(),
        std::make_unique<BreakerGame_Menu>(),
        std::make_unique<BreakerGame_Tutorial>(),
        std::make_unique<BreakerGame_Level1>(),
        std::make_unique<BreakerGame_Level2>(),
        std::make_unique<BreakerGame_Level3>(),
        std::make_unique<BreakerGame_Level4>(),
        std::make_unique<RollingGame_Menu>(),
        std::make_unique<RollingGame_Tutorial>(),
        std::make_unique<RollingGame_Level1>(),
        std::make_unique<RollingGame_Level2>(),
        std::make_unique<RollingGame_Level3>(),
        std::make_unique<RollingGame_VS>(),
        std::make_unique<WeightlessnessGame_Menu>(),
        std::make_unique<WeightlessnessGame_Tutorial>(),
        std::make_unique<WeightlessnessGame_Level1>(),
        std::make_unique<WeightlessnessGame_Level2>(),
        std::make_unique<WeightlessnessGame_Level3>(),
        std::make_unique<WeightlessnessGame_Level4>(),
        std::make_unique<Sandbox>(),
    };
    static_assert(std::tuple_size_v<decltype(forms)> == kFormCount);
    // unique_ptr cannot be copied, so the array leaves by move or elision and the caller becomes
    // the sole owner of the forms.
    return forms;
}
