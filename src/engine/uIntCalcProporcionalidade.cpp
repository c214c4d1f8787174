// How much of a pay item the month owes: the month's data (admission, termination, leaves, vacation) and the
// counts of days and twelfths that an item's proportionality class takes (the month's payroll, a
// termination, the 13th salary), applied to the item's value.
#include "engine/uIntCalc.h"

#include "engine/uCalculo.h"
#include "engine/uVerbasNao.h"
#include "foundation/uClasseDependentePensaoFolha.h"
#include "platform/Referencia.h"
#include "platform/Rounding.h"
#include "platform/StringUtils.h"
#include "platform/jovcomp/ParserFormulaTree.h"
#include "platform/jovcomp/uDialogs.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "platform/jovconn/uUtilGlobal.h"
#include "platform/ombrel/uEmpCalc.h"
#include "platform/ombrel/uQRH_EMP_TREDUCAOCOLMGR.h"
#include "platform/ombrel/uSindTrabMGR.h"
#include "platform/ombrel/uUtil_RH.h"

#include <algorithm>

namespace folha {

namespace {

int DataOuZero(const TField &prCampo) { return prCampo.IsNull() ? 0 : prCampo.AsDateTime().YYYYMMDD(); }

} // namespace

TIntCalc::TChaveDadosMes TIntCalc::ChaveDadosMes() const {
    TChaveDadosMes k;
    k.Referencia = FReferencia;
    k.Integral = FIntegral;
    k.Tipo = FTipoFolha;
    k.ColCon = FColCon;
    k.Contrato = FContrato;
    k.Sit = FDAOSit;
    k.Fer = FDAOFer;
    if (FContrato && !FContrato->Eof()) {
        k.Emp = FContrato->GetCODEMP();
        k.Col = FContrato->GetCODCOL();
        k.GerContrato = FContrato->GeracaoLinhas() ^ (uint64_t(FContrato->GetRecNo()) << 48);
    }
    k.GerSit = FDAOSit ? FDAOSit->GeracaoLinhas() : 0;
    k.GerFer = FDAOFer ? FDAOFer->GeracaoLinhas() : 0;
    return k;
}

proporcionalidade::TDadosMes TIntCalc::DadosMes() {
    if (FEscopoDadosMes <= 0)
        return CalculaDadosMes();
    const TChaveDadosMes chave = ChaveDadosMes();
    if (!FDadosMesGuardados || !(FDadosMesGuardados->first == chave))
        FDadosMesGuardados.emplace(chave, CalculaDadosMes());
    return FDadosMesGuardados->second;
}

proporcionalidade::TDadosMes TIntCalc::CalculaDadosMes() {
    proporcionalidade::TDadosMes d;
    d.Referencia = FReferencia;
    d.Integral = FIntegral;
    if (FColCon) {
        d.Horista = FColCon->Horista();
        d.Mensalista = FColCon->Mensalista();
    }
    if (FContrato && !FContrato->Eof()) {
        const TDateTime adm = FContrato->GetDATAADMCOL(), res = FContrato->GetDataRescisao();
        d.DataAdmissao = adm.IsNull() ? 0 : adm.YYYYMMDD();
        d.DataRescisao = res.IsNull() ? 0 : res.YYYYMMDD();
        const TDateTime proj = GetDataProjecaoAvisoPrevio();
        d.DataProjecao = proj.IsNull() ? 0 : proj.YYYYMMDD();
        d.Reducao = GetReducaoMes();
    }
    TEmpCalc *emp = FColCon ? FColCon->GetDAOEmp() : nullptr;
    d.Empresa.Presente = emp && emp->SearchKeyRefEmp(GetCODEMP());
    if (d.Empresa.Presente) {
        d.Empresa.PropResEmp = emp->GetPropResEmp() != 0;
        d.Empresa.PropSitEmp = emp->GetPropSitEmp() != 0;
        d.Empresa.PropFerEmp = emp->GetPropFerEmp() != 0;
        d.Empresa.PropAdmEmp = emp->GetPropAdmEmp();
    }
    if (FDAOSit && !FDAOSit->IsEmpty()) {
        // The reader may carry only the dates: the group and the allowance flag are then "others", unpaid.
        const bool grupo = FDAOSit->FindField("BDGRUPOSIT") >= 0, salFam = FDAOSit->FindField("BDSALFAMSIT") >= 0,
                   desconto = FDAOSit->FindField("BDVERBADESCONTO") >= 0;
        ParaCadaLinhaDoColaborador(FDAOSit, GetCODEMP(), GetCODCOL(), [&](TDAOFactory &) {
            proporcionalidade::TSituacaoMes s;
            const int g = grupo ? FDAOSit->FN("BDGRUPOSIT").AsInteger() : int(TGruPSit::gpsOutras);
            s.Grupo = g >= 0 && g <= int(TGruPSit::gpsLicenRemun) ? TGruPSit(g) : TGruPSit::gpsOutras;
            s.DataIni = DataOuZero(FDAOSit->FN("BDDATAINISIT"));
            s.DataFim = DataOuZero(FDAOSit->FN("BDDATAFIMSIT"));
            s.SalFam = salFam && UpperCase(FDAOSit->FN("BDSALFAMSIT").AsString()) == "TRUE";
            s.VerbaDesconto = desconto ? FDAOSit->FN("BDVERBADESCONTO").AsInteger() : 0;
            d.Situacoes.push_back(s);
        });
    }
    d.DiasFerMes = Currency::FromUnits(DiasFerMes());
    if (const int dia = DiaTransEnt(); dia != 0) {
        d.DataTransEnt = FReferencia * 100 + dia;
        d.DiasFerMesAntTrans = Currency::FromUnits(DiasFerMesAntTrans());
    }
    d.Calculo13 = FTipoFolha == TTipoCalculoRH::tcalcAdianta13 || FTipoFolha == TTipoCalculoRH::tcalc13Salario ||
                  FTipoFolha == TTipoCalculoRH::tcalcComplemento13;
    return d;
}

proporcionalidade::TContagens TIntCalc::ContagensProporcionalidade(const std::string &prClassificacao) {
    // The month's counts come from the employee's month; the divisor and the days worked are the
    // interpreter's own (cached per employee, so that every item divides by the same figure).
    const proporcionalidade::TDadosMes dados = DadosMes();
    proporcionalidade::TContagens d;
    if (FColCon)
        d.TipoColaborador = FColCon->GetTipoColaborador();
    proporcionalidade::PreencheContagens(dados, proporcionalidade::ContaDiasMes(dados), d);
    d.DiasMesCalc = ChamaDiasMesCalc();
    d.DiasTrabProp = d.DiasTrab = DiasTrabProp();
    proporcionalidade::TOpcoesDias soAdmRes;
    soAdmRes.Sit = soAdmRes.Fer = false;
    d.DiasMesTrab = proporcionalidade::DiasMesTrab(dados, d.DiasMesCalc, soAdmRes);
    d.DiasMesCalcFer = Currency::FromUnits(fDiasMesCalcFer());
    d.CalcRefFerias = FCalcRefFerias;
    d.DiasFerias = FDiasFerias;
    d.DiasAbono = FDiasAbono;
    d.DiasFeriasDob = FDiasFeriasDob;
    d.DiasAbonoDob = FDiasAbonoDob;
    d.TipoAdSal = int(FTipoAdSal);
    d.PercValorAdSal = FPercValorAdSal;
    if (FColCon) {
        d.PercAd13Sal = FColCon->FPercAd13Sal;
        d.Provisao = FColCon->IsProvisao();
    }
    d.IncidInsalub = IncidenciaAdicional("BDINCIDINSALUB", 2);
    d.IncidPericul = IncidenciaAdicional("BDINCIDPERICUL", 1);
    d.IncidNoturno = IncidenciaAdicional("BDINCIDNOTURNO", 1);
    // The termination and 13th-salary counts walk the year and the acquisition periods: only the
    // classes whose rules read them ask for them.
    const std::string nivel1 = ClaVerNivel(prClassificacao, 1);
    if (nivel1 == "7")
        ContagensRescisao(d);
    if (nivel1 == "4" || nivel1 == "5" || nivel1 == "6" || nivel1 == "7")
        Contagens13Salario(d);
    return d;
}

void TIntCalc::ContagensRescisao(proporcionalidade::TContagens &prContagens) {
    prContagens.DiasAvisoIndenizado = Currency::FromUnits(GetDiasAvisoIndenizado());
    prContagens.DiasFeriasRescProp = GetDiasFeriasResc_Prop();
    prContagens.DiasFeriasRescVenc = GetDiasFeriasResc_Venc();
    prContagens.DiasFeriasRescDobr = GetDiasFeriasResc_Dobr();
    prContagens.MesesFeriasIndenizado = MesesFeriasIndenizado();
    prContagens.Meses13Indenizado = Currency::FromUnits(Meses13Indenizado());
}

void TIntCalc::Contagens13Salario(proporcionalidade::TContagens &prContagens) {
    auto figura = [this](const char *prNome) {
        TArgs sem;
        return Currency::FromUnits(fMeses13(prNome, sem));
    };
    prContagens.Meses13 = GetMeses13();
    prContagens.Meses13ComAfastamento = GetMeses13ComAfastamento();
    prContagens.MesesMatEmp13 = GetMesesMatEmp13();
    prContagens.MesesMat13 = figura("mesesmat13");
    prContagens.MesesAciTrab13 = GetMesesAciTrab13();
    prContagens.MesesDoeRelTrab13 = GetMesesDoeRelTrab13();
    prContagens.MesesServMilitar13 = GetMesesServMilitar13();
    prContagens.DiasMatProgEmp13 = figura("diasprogmat13");
}

bool TIntCalc::ProporcionalidadeVerba(TVerbaCalc &prVerba, bool prIntegral) {
    proporcionalidade::TItem item;
    item.Classificacao = prVerba.Dados().ClaVer;
    item.Valor = prVerba.wValor;
    item.ValorInt = prVerba.wValorInt;
    item.PropAno = prVerba.wPropAno;
    item.Prop = prVerba.wProp;
    item.ConfiguradaEmNivel = prVerba.wOrVerba >= TOrVerba::tovSind && prVerba.wOrVerba <= TOrVerba::tovCol;
    item.FormRef = prVerba.wFormRef;
    item.FormRefAux = prVerba.wFormRefAux;
    item.ValorCongelado = prVerba.wIgFormVal;
    item.Proporcional = prVerba.GetPropVer();
    item.FormValRegistrada = Trim(prVerba.GetFormValVer());
    item.DescFormVal = prVerba.wDescFormVal;
    const bool proporcionaDias = !prIntegral && item.Proporcional;
    // Where the register gives the same formula for the value and the integral value, the integral value
    // is the formula's own result (the value may have been set apart from it).
    if (!proporcionaDias && !item.FormValRegistrada.empty() && item.FormValRegistrada == Trim(prVerba.GetFormIntVer()))
        if (const std::optional<Currency> i = IntegralRegistrada(prVerba))
            item.ValorInt = *i;
    // The months of an associated item, then the integral rules or the month's rules.
    const proporcionalidade::TResultado r =
        proporcionalidade::ProporcionalidadeVerba(item, ContagensProporcionalidade(item.Classificacao), prIntegral);
    if (!r.Aplicada && !r.AlterouValor)
        return false;
    // The advance's percentage is the salary-advance kind's: a calculation that set none keeps the value.
    if (!r.Aplicada && prVerba.ClaVer("2") && FTipoAdSal == 0 && FPercValorAdSal.IsZero())
        return false;
    prVerba.wValor = r.Valor;
    prVerba.wDescFormVal += r.Linhas;
    if (r.AlterouRef)
        prVerba.wRef = r.NovaRef;
    else if (r.AlterouRefAux)
        prVerba.wRefAux = r.NovaRef;
    if (r.RecalcularRateio)
        prVerba.SetRecalcularRateio(true);
    if (proporcionaDias) {
        // The integral value kept with the item: a launched reference without register formulas is its own
        // integral value; otherwise the register's integral formula gives it.
        const bool lancada =
            prVerba.wOrVerba == TOrVerba::tovPlanLanc || prVerba.wOrVerba == TOrVerba::tovPlanLancRateio;
        if (lancada && item.FormValRegistrada.empty() && Trim(prVerba.GetFormIntVer()).empty() &&
            !prVerba.wRef.IsZero())
            prVerba.wValorInt = prVerba.wRef;
        else if (const std::optional<Currency> i = IntegralRegistrada(prVerba))
            prVerba.wValorInt = *i;
    }
    return r.Aplicada;
}

} // namespace folha
