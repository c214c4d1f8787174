// The unemployment-insurance data of an employee dismissed in the month, stored with the payroll of
// the termination month: the interpreter computes them (last three salaries before the termination
// month, their sum, months worked in the 36 months before) and the row goes with the batch.
#include "engine/uIntCalc.h"
#include "payroll/normal/uCalculo_FolhaNormal.h"
#include "platform/Rounding.h"
#include "platform/ombrel/uSeguroDesempregoMGR.h"

namespace folha {

namespace {

int Inteiro(Currency prValor) { return int(Arredonda(prValor, 0).Raw() / Currency::Scale); }

} // namespace

void TCalculo_FolhaNormal::GravaSeguroDesemprego() {
    TIntCalc *p = GetIntCalc();
    if (!GravarSegDesemprego() || !FDAoValoresSegDesemprego || !p || GetDataRescisao().IsNull() || !DemitidoNoMes())
        return;
    if (FDAoValoresSegDesemprego->FieldCount() == 0) // the write set is opened by the first row
        FDAoValoresSegDesemprego->PrepareGravacao();
    TQRHF_EMP_TSEGURODESEMPREGOMGR::TDados d;
    d.MesUlt = Inteiro(p->GetSgd_Mes_Ult());
    d.SalUlt = p->GetSgd_Sal_Ult();
    d.MesPenul = Inteiro(p->GetSgd_Mes_Penul());
    d.SalPenul = p->GetSgd_Sal_Penul();
    d.MesAntPenul = Inteiro(p->GetSgd_Mes_AntPenul());
    d.SalAntPenul = p->GetSgd_Sal_AntPenul();
    d.Soma = p->GetSgd_Soma_3_Ult();
    d.MesesTrab = Inteiro(p->GetSgd_Qtd_Meses_Trab());
    FDAoValoresSegDesemprego->Registra(GetCODEMP(), GetCODCOL(), FReferencia, d);
}

} // namespace folha
