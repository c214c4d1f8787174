/*
 * Connects the vacation provision to the shared routines for stored provisions. One constant gives
 * the tables, the texts and the calculation, and the functions pass it on with TProvisaoFeriasMGR
 * as the manager; the re-posting needs only the manager.
 */
#include "payroll/vacation/uProvisaoFeriasGravadas.h"

#include "payroll/vacation/uCalculo_ProvisaoFerias.h"
#include "payroll/vacation/uProvisaoFeriasDBMGR.h"
#include "payroll/vacation/uProvisoesGravadas.h"

namespace folha {

namespace {

// A free function, because the descriptor keeps a plain function pointer.
TCalculo *CriaCalculoProvisaoFerias(TComponent *prOwner) { return TCalculo::Create<TCalculo_ProvisaoFerias>(prOwner); }

const TProvisaoGravada ProvisaoFerias{"provisao-ferias", "provisão de férias",        "QRHF_EMP_TPROVISAOFERIAS",
                                      "BDREFPFER",       "TOL_QRHF_EMP_TPROVFER_DET", CriaCalculoProvisaoFerias};

} // namespace

std::string VerificaExclusaoProvisaoFerias(int prEmp, const std::vector<int> &prCols, int prRef) {
    return VerificaExclusaoProvisaoGravada(ProvisaoFerias, prEmp, prCols, prRef);
}

void ExcluiProvisaoFerias(int prEmp, const std::vector<int> &prCols, int prRef) {
    ExcluiProvisaoGravada<TProvisaoFeriasMGR>(ProvisaoFerias, prEmp, prCols, prRef);
}

int RecontabilizaProvisaoFerias(int prEmp, int prDe, int prAte, TInconsistencias_JOV &prLista) {
    return RecontabilizaProvisaoGravada<TProvisaoFeriasMGR>(prEmp, prDe, prAte, prLista);
}

const TTipoDeFolha &TipoDeFolhaProvisaoFerias() {
    // Built on the first call and shared by all later ones. It keeps a reference to
    // ProvisaoFerias, which therefore has to outlive it, as a namespace constant does.
    static const TProvisaoGravadaTipo<TProvisaoFeriasMGR> tipo(ProvisaoFerias);
    return tipo;
}

} // namespace folha
