// The unemployment-insurance data of an employee dismissed in the month, stored with the payroll of
// the termination month: the interpreter computes them (last three salaries before the termination
// month, their sum, months worked in the 36 months before) and the row goes with the batch.
#include "engine/uIntCalc.h"
#include "payroll/normal/uCalculo_FolhaNormal.h"
#include "platform/Rounding.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "platform/ombrel/uSeguroDesempregoMGR.h"

#include <utility>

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

void TCalculo_FolhaNormal::RevisaSeguroDesemprego() {
    TIntCalc *p = GetIntCalc();
    const TDateTime rescisao = GetDataRescisao();
    if (!GravarSegDesemprego() || !FDAoValoresSegDesemprego || !p || rescisao.IsNull())
        return;
    // A month before the termination's, counted as the number YYYYMM plus 3 (November reaches "month 14"
    // of its year and so never a termination of the next year).
    const int refRescisao = rescisao.Year() * 100 + rescisao.Month();
    if (FReferencia >= refRescisao || FReferencia + 3 < refRescisao)
        return;
    TQRHF_EMP_TSEGURODESEMPREGOMGR::TDados d;
    d.MesUlt = Inteiro(p->GetSgd_Mes_Ult());
    d.SalUlt = p->GetSgd_Sal_Ult();
    d.MesPenul = Inteiro(p->GetSgd_Mes_Penul());
    d.SalPenul = p->GetSgd_Sal_Penul();
    d.MesAntPenul = Inteiro(p->GetSgd_Mes_AntPenul());
    d.SalAntPenul = p->GetSgd_Sal_AntPenul();
    d.MesesTrab = Inteiro(p->GetSgd_Qtd_Meses_Trab());
    // The three salaries come from the stored payrolls: this month's is the one being replaced.
    const Currency maior = Arredonda(p->GetValMaiorRem(), 2);
    bool mudou = false;
    for (auto [mes, salario] : {std::pair{d.MesAntPenul, &d.SalAntPenul}, {d.MesPenul, &d.SalPenul},
                                {d.MesUlt, &d.SalUlt}})
        if (mes == FReferencia % 100 && Arredonda(*salario, 2) != maior) {
            *salario = maior;
            mudou = true;
        }
    if (!mudou)
        return;
    d.Soma = d.SalAntPenul + d.SalPenul + d.SalUlt;
    if (FDAoValoresSegDesemprego->FieldCount() == 0)
        FDAoValoresSegDesemprego->PrepareGravacao();
    FDAoValoresSegDesemprego->Registra(GetCODEMP(), GetCODCOL(), refRescisao, d);
    if (FInconsistencias)
        FInconsistencias->Add_Informativo("Os valores de maior remuneração do seguro desemprego foram modificados pelo "
                                          "cálculo da folha normal. Empresa: " +
                                          std::to_string(GetCODEMP()) + ". Colaborador: " +
                                          std::to_string(GetCODCOL()) + " - " + GetNOMCOL() + ".");
}

void TCalculo_FolhaNormal::RollbackSegDesemprego() {
    if (!FDAoValoresSegDesemprego)
        return;
    tabela::Rollback(*FDAoValoresSegDesemprego);
    FDAoValoresSegDesemprego->PrepareGravacao();
}

} // namespace folha
