// Demo section: the annual income statement of 2025 of the employees with IRRF records and of the
// self-employed workers paid in the year.
#include "Command.h"

#include "foundation/uFichaIRRFMGR.h"
#include "platform/Rounding.h"

#include <iostream>
#include <memory>

namespace folha::app {
namespace demo_informe {

// Selects the 2025 records of company 1 through a single IRRF manager and prints them as a table,
// one row per record. An empty selection prints a notice and returns before the header. The
// manager's cursor is the state shared by the loop, which moves it, and the column lambda, which
// reads wherever it stands.
void ShowInforme() {
    std::unique_ptr<TFichaIRRFMGR> mgr(TFichaIRRFMGR::CreateMgr(nullptr, false));
    mgr->Select_DeclaracaoRendimentos(true, true, "BDCODEMP = 1", "", "", 2025, false, Currency(), Currency(),
                                      Currency(), Currency(), 1, 0, "", "", "", "", false);
    if (mgr->IsEmpty()) {
        std::cout << "(nenhuma ficha de IRRF em 2025)\n";
        return;
    }
    std::cout << "  " << Coluna("colaborador", 28) << Coluna("rendimentos", 13) << Coluna("INSS", 11)
              << Coluna("IR retido", 11) << Coluna("13º líquido", 13) << "IR do 13º\n";
    // Takes no record argument: it reads the manager's current one, so call it while the loop is
    // on a valid row. Amounts are rounded to 2 places before being formatted.
    auto m = [&](const char *coluna, std::size_t largura) {
        return Coluna(Arredonda(mgr->FieldByName(coluna).AsCurrency(), 2).ToString(2), largura);
    };
    // A nonzero BDCODTER adds " (aut.)" to the name before it is passed to the 28-wide column.
    for (mgr->First(); !mgr->Eof(); mgr->Next())
        std::cout << "  "
                  << Coluna(mgr->FieldByName("BDNOMCOL").AsString() +
                                (mgr->FieldByName("BDCODTER").AsInteger() ? " (aut.)" : ""),
                            28)
                  << m("BDBASEIRFIR", 13) << m("BDVALINSSFIR", 11) << m("BDVALIRFIR", 11) << m("BDLIQUIDO13", 13)
                  << m("BDVALIR13", 0) << "\n";
    std::cout << "  (folha informe --ano 2025 mostra o comprovante inteiro)\n";
}

RegisterDemoSection section{60, "Comprovante de rendimentos de 2025, das fichas de IRRF", ShowInforme};

} // namespace demo_informe
} // namespace folha::app
