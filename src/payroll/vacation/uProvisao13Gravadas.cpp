/*
 * Each function here forwards to the shared code for stored provisions, supplying the descriptor
 * Provisao13, the manager type TProvisao13MGR, or both.
 */
#include "payroll/vacation/uProvisao13Gravadas.h"

#include "payroll/vacation/uCalculo_Provisao13.h"
#include "payroll/vacation/uProvisao13DBMGR.h"
#include "payroll/vacation/uProvisoesGravadas.h"

namespace folha {

namespace {

TCalculo *CriaCalculoProvisao13(TComponent *prOwner) { return TCalculo::Create<TCalculo_Provisao13>(prOwner); }

const TProvisaoGravada Provisao13{"provisao-13", "provisão de 13º salário", "QRHF_EMP_TPROVISAO13", "BDREFP13",
                                  "TOL_QRHF_EMP_TPROV13_DET", CriaCalculoProvisao13};

} // namespace

std::string VerificaExclusaoProvisao13(int prEmp, const std::vector<int> &prCols, int prRef) {
    return VerificaExclusaoProvisaoGravada(Provisao13, prEmp, prCols, prRef);
}

void ExcluiProvisao13(int prEmp, const std::vector<int> &prCols, int prRef) {
    ExcluiProvisaoGravada<TProvisao13MGR>(Provisao13, prEmp, prCols, prRef);
}

int RecontabilizaProvisao13(int prEmp, int prDe, int prAte, TInconsistencias_JOV &prLista) {
    return RecontabilizaProvisaoGravada<TProvisao13MGR>(prEmp, prDe, prAte, prLista);
}

const TTipoDeFolha &TipoDeFolhaProvisao13() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid and callers share one object. The constructor gets the descriptor, which is needed
    // before any use of the kind.
    static const TProvisaoGravadaTipo<TProvisao13MGR> tipo(Provisao13);
    return tipo;
}

} // namespace folha
