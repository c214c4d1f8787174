#include "payroll/normal/uCalculo_FolhaNormal.h"

#include "payroll/normal/uFolhaNormalDBMGR.h"
#include "platform/jovcomp/uContabilizacao.h"

namespace folha {

void TCalculo_FolhaNormal::AfterCalcula(bool prContinuaCalculo) {
    TCalculo::AfterCalcula(prContinuaCalculo);
    if (prContinuaCalculo)
        LimpaVerbasZeradas();
}

void TCalculo_FolhaNormal::PrepareGravacao() {
    if (FDAOFolhaNormalGravacao)
        FDAOFolhaNormalGravacao->PrepareGravacao();
}

void TCalculo_FolhaNormal::PostCalculo() {
    TResultadoFolhaNormal r;
    r.DataPrevisaoCalculo = GetDataPrevisaoCalculo();
    r.DemitidoNoMes = DemitidoNoMes();
    if (FDAOFolhaNormalGravacao->PostFolhaNormal(this, r))
        FTemColaboradores = true;
}

void TCalculo_FolhaNormal::CommitCalculo() {
    if (!FDAOFolhaNormalGravacao)
        return;
    FDAOFolhaNormalGravacao->CommitFolhaNormal();
}

void TCalculo_FolhaNormal::RollbackCalculo() {
    if (FDAOFolhaNormalGravacao)
        FDAOFolhaNormalGravacao->RollbackFolhaNormal();
}

} // namespace folha
