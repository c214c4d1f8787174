// Demo section: the minimum wage table, read through its table class.
#include "Command.h"

#include "foundation/uSalMinDBMGR.h"

#include <iostream>
#include <memory>

namespace folha::app {
namespace demo_salmin {

void ShowSalMin() {
    std::unique_ptr<TSalMinMGR> mgr(TSalMinMGR::CreateMgr(nullptr, false));
    mgr->GetConsultaSalMin();
    if (mgr->IsEmpty()) {
        std::cout << "(tabela de salário mínimo vazia)\n";
        return;
    }
    for (mgr->First(); !mgr->Eof(); mgr->Next())
        std::cout << "  a partir de " << mgr->GetREFSM() << ": R$ " << mgr->GetSALMIM().ToString(2) << "\n";
}

RegisterDemoSection section{10, "Salário mínimo por competência", ShowSalMin};

} // namespace demo_salmin
} // namespace folha::app
