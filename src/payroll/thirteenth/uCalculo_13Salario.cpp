#include "payroll/thirteenth/uCalculo_13Salario.h"

#include "engine/uIntCalc.h"
#include "engine/uMedias.h"
#include "foundation/uFichaRaisMGR.h"
#include "payroll/normal/uHist_FolhaDetalheDBMGR.h"
#include "payroll/thirteenth/u13SalarioDBMGR.h"
#include "payroll/thirteenth/uAd13SalarioDBMGR.h"
#include "platform/Referencia.h"
#include "platform/StringUtils.h"
#include "platform/jovconn/uConexao.h"
#include "platform/ombrel/uDepPensaoMGR.h"
#include "platform/ombrel/uEmpCalc.h"
#include "platform/ombrel/uQRHF_EMP_TDADOSCALC_BAIXAMGR.h"
#include "platform/ombrel/uVerbasEmpresaMGR.h"

#include <set>

namespace folha {

TCalculo_13Salario::TCalculo_13Salario(TComponent *AOwner) : TCalculo(AOwner) {}

TCalculo_13Salario::~TCalculo_13Salario() = default;

bool TCalculo_13Salario::Inicializa() {
    TCalculo::Inicializa();
    FListaProcessoConciliado.reset();
    return true;
}

void TCalculo_13Salario::AfterCreate(TComponent *prOwner) {
    TCalculo::AfterCreate(prOwner);
    FDAOBaixaAux.reset(TQRHF_EMP_TDADOSCALC_BAIXAMGR::CreateMgr(nullptr, true));
    FDAO13SalGravacao.reset(T13SalarioMGR::CreateMgrGravacao(nullptr));
    FDAOHist_Detalhe.reset(THist_FolhaDetalheMGR::CreateMgr(nullptr));
    FDAODetVerba.reset(TQRHF_EMP_TVERBA13_DETMGR::CreateMgr(nullptr, true));
    FDAODepPensaoDet.reset(TDepPensaoMGR::CreateMgr(nullptr, true));
}

void TCalculo_13Salario::CreateDaoFactories(TComponent *prOwner, const std::string &prCodEmp,
                                            const std::string &prCodCol, int prRefCalc, TDateTime prDatIni,
                                            TDateTime prDatFim, const TParCalculo &prFiltroCalc) {
    TCalculo::CreateDaoFactories(prOwner, prCodEmp, prCodCol, prRefCalc, prDatIni, prDatFim, prFiltroCalc);
    const int ano = prRefCalc / 100;
    // The 13th salaries already stored for the reference: an employee with one is passed over.
    FDAO13Sal.reset(T13SalarioMGR::CreateMgr(nullptr));
    FDAO13Sal->Select_Calc(prCodEmp, prCodCol, prRefCalc);
    PrepareGravacao();
    // What the year already paid, as the formula functions read it.
    const bool provisao = IsProvisao() || (prOwner && prOwner->ClassName() == "TfrProcessoProvisao13Salario");
    F13SalarioAno.reset(T13SalarioMGR::CreateMgr(nullptr));
    if (provisao)
        F13SalarioAno->SelectCalculo_Ano13C13(prCodEmp, prCodCol, ano, prRefCalc);
    else
        F13SalarioAno->SelectCalculo_Ano(prCodEmp, prCodCol, ano);
    FAd13SalarioAno.reset(TAd13SalarioMGR::CreateMgr(nullptr));
    FAd13SalarioAno->Select_Calculo13Salario(prCodEmp, prCodCol, prRefCalc, provisao);
    FAd13FichaRaisAno.reset(TFichaRaisMGR::CreateMgr(nullptr));
    FAd13FichaRaisAno->Select_CalculoAdiantamento13AnoFicha(prCodEmp, prCodCol, ano, prRefCalc);
    FDAOPensaoAd13.reset(TDepPensaoA13MGR::CreateMgr(nullptr));
    FDAOPensaoAd13->Select_Calculo13Salario(prCodEmp, prCodCol, ano);
    // The item details and their cost sharing.
    FRateio = std::make_unique<TRateioCalculo13>();
    FDAOHist_Detalhe.reset(THist_FolhaDetalheMGR::CreateMgr(nullptr));
    FDAODetVerba.reset(TQRHF_EMP_TVERBA13_DETMGR::CreateMgr(nullptr, true));
    FDAODepPensaoDet.reset(TDepPensaoMGR::CreateMgr(nullptr, true));
    MontaStruDetalhe();
    FDAO13Salario = F13SalarioAno.get();
    FDAOAd13Salario = FAd13SalarioAno.get();
    FDAOAd13FichaRais = FAd13FichaRaisAno.get();
    FRecalcula = prFiltroCalc.wRecalcula;
    // The five include layers of the whole year, walked per employee over his window.
    FCamadas.Seleciona(prCodEmp, prCodCol, ano);
    CarregaCCData(prCodEmp, prCodCol, prDatFim);
}

void TCalculo_13Salario::FreeCalc() {
    TCalculo::FreeCalc();
    FDAO13Salario = FDAOAd13Salario = FDAOAd13FichaRais = nullptr;
    FDAO13Sal.reset();
    F13SalarioAno.reset();
    FAd13SalarioAno.reset();
    FAd13FichaRaisAno.reset();
    FDAODetalhe.reset();
    FDAOPensaoAd13.reset();
    FDAOHist_Detalhe.reset();
    FDAODetVerba.reset();
    FDAODepPensaoDet.reset();
    FCamadas.Libera();
}

bool TCalculo_13Salario::SelectPeriodoMedias(const std::string &, const std::string &, const TParCalculo &,
                                             TDateTime &prDataFim, TDateTime &prDataIni) {
    prDataIni = PrimeiroDiaMes(IncReferencia(FReferencia, -24));
    prDataFim = UltimoDiaMes(FReferencia);
    return true;
}

bool TCalculo_13Salario::TemVerbasCongeladas() {
    return FDAO13Sal && FDAO13Sal->TemVerbaCongelada(GetCODEMP(), GetCODCOL(), FReferencia);
}

// --- pay items of the year ------------------------------------------------------------------------------

void TCalculo_13Salario::AdicionaVerbas(TOrVerba prOrVerba, const std::string &prIndexFields,
                                        const std::vector<Variant> &prChave, TDAOFactory *prDAO, TVerbasCalc *&prVerbas,
                                        bool prVerbasSim) {
    AdicionaVerbasDoAno13(*this, prOrVerba, prIndexFields, prChave, prDAO, prVerbas, prVerbasSim,
                          TFimDoAno13::Dezembro);
}

void TCalculo_13Salario::MontaVerbas() {
    TCalculo::MontaVerbas();
    FCamadas.Adiciona(*this, TFimDoAno13::Dezembro);
    // The layers serve every kind: only the 13th salary's own items and the system's are calculated here.
    for (int i = FVerbas->Count() - 1; i >= 0; --i) {
        const std::string nivel1 = FVerbas->GetItem(i)->ClaVerNivel(1);
        if (nivel1 != "5" && nivel1 != "9")
            FVerbas->Delete(i);
    }
}

// --- hooks of the road -------------------------------------------------------------------------------------

void TCalculo_13Salario::AfterIniciaVariaveis() {
    TCalculo::AfterIniciaVariaveis();
    FTipoProporcAd13 = TProporcAd13::pa13_AteDezembro;
    // The FGTS the year's advances deposited counts toward the 13th salary's: the 13th deposits the rest.
    // The provision simulates the whole 13th and counts the advances as paid on its own lines.
    if (TIntCalc *ic = GetIntCalc(); ic && !IsProvisao())
        FGTSDosAdiantamentos(ic->FBFGTS13Adiantado, ic->FVFGTS13Adiantado);
}

void TCalculo_13Salario::FGTSDosAdiantamentos(Currency &prBase, Currency &prValor) {
    prBase = prValor = Currency();
    TDAOFactory *ad = FDAOAd13Salario;
    if (!ad || ad->IsEmpty() || Eof() || ad->FindField("BDFGTSA13") < 0 || ad->FindField("BDBASEFGTSA13") < 0)
        return;
    const int emp = GetCODEMP(), col = GetCODCOL();
    const int linha = ad->GetRecNo();
    // Each advance once: the regular one and one paid with a vacation may share a month.
    std::set<std::pair<int, bool>> vistas;
    if (ad->SearchKey("BDCODEMP;BDCODCOL", {Variant(emp), Variant(col)}))
        for (; !ad->Eof() && ad->FN("BDCODEMP").AsInteger() == emp && ad->FN("BDCODCOL").AsInteger() == col;
             ad->Next()) {
            const int ref = ad->FN("BDREFA13").AsInteger();
            const bool ferias = ad->FindField("BDCALCFERA13") >= 0 && ad->FN("BDCALCFERA13").AsString() == "TRUE";
            if (ref > FReferencia || ref / 100 != FReferencia / 100 || !vistas.insert({ref, ferias}).second)
                continue;
            prBase += ad->FN("BDBASEFGTSA13").AsCurrency();
            prValor += ad->FN("BDFGTSA13").AsCurrency();
        }
    if (linha > 0)
        ad->SetRecNo(linha);
}

TTiposCalculoPeriodo TCalculo_13Salario::GetTiposCalculoPeriodo_Medias() {
    return TTiposCalculoPeriodo{TTipoCalculoPeriodo::tcpDecimoTerc};
}

namespace {
//! The employee has a 13th salary stored for the reference.
bool Gravado13(TCalculo_13Salario &c) {
    return c.FDAO13Sal && GravadoNaPagina(*c.FDAO13Sal, c.GetCODEMP(), c.GetCODCOL(), c.FReferencia, "BDREF13");
}

} // namespace

bool RescisaoQuitou13(TCalculo &prCalculo, const std::string &prFolha) {
    // The termination's payroll, stored in its month or a later one of the year, settles the 13th salary:
    // it paid the proportional 13th (a 13th-salary base), or the termination's reason gives none (a
    // dismissal for just cause, Lei 4.090/62 art. 3).
    const TDateTime rescisao = prCalculo.GetDataRescisao();
    const int ano = prCalculo.FReferencia / 100;
    if (rescisao.IsNull() || rescisao.Year() != ano)
        return false;
    const int emp = prCalculo.GetCODEMP(), col = prCalculo.GetCODCOL();
    const auto folhas = ConexaoAtual()->Query(
        "select max(iif(BDBINSS13FN > 0 or BDBFGTS13FN > 0 or BDBIRRF13FN > 0, 1, 0)) from QRHF_EMP_TFOLHANORMAL "
        "where BDCODEMP = ? and BDCODCOL = ? and BDREFFN between ? and ?",
        {Variant(emp), Variant(col), Variant(rescisao.Referencia()), Variant(ano * 100 + 12)});
    if (folhas.rows.empty() || folhas.rows[0][0].IsNull())
        return false;
    const bool pago = folhas.rows[0][0].AsInteger() == 1;
    if (prCalculo.FInconsistencias) {
        const std::string e = std::to_string(emp), c = std::to_string(col);
        const std::string data = FormatDateTime("dd/mm/yyyy", rescisao);
        prCalculo.FInconsistencias->Add_Informativo(
            "Empresa: " + e + ", Colaborador: " + c + " - " + prCalculo.GetNOMCOL() +
                (pago ? ": o 13º salário do ano foi pago na rescisão de " + data
                      : ": a rescisão de " + data + ", gravada, não dá direito ao 13º salário do ano") +
                "; não entra " + prFolha + ".",
            TCategoriaInconsistencia{"Empresa: " + e, "Colaborador: " + c});
    }
    return true;
}

void TCalculo_13Salario::BeforeCalcula(bool &prContinuaCalculo) {
    TCalculo::BeforeCalcula(prContinuaCalculo);
    FItem = 0;
    // A stored 13th salary of the reference is calculated again only when the run asks to. The 13th
    // salaries of the selection were read with it: an employee is looked up there, not one at a time.
    const bool gravado = Gravado13(*this);
    prContinuaCalculo = FRecalcula || !gravado;
    // A termination pays the proportional 13th salary of the year: an employee whose termination paid it
    // has nothing more to receive here (one paid here first had it deducted by the termination).
    if (prContinuaCalculo && !gravado && !IsProvisao() && RescisaoQuitou13(*this, "na folha de 13º salário"))
        prContinuaCalculo = false;
    if (prContinuaCalculo && FMedias)
        FMedias->Calcula(GetTiposCalculoPeriodo_Medias());
}

void TCalculo_13Salario::AfterCalcula(bool prContinuaCalculo) {
    TCalculo::AfterCalcula(prContinuaCalculo);
    if (FMedias)
        FMedias->Clear();
    // An average or a leave item of nothing is not paid; any other item stays whatever its value.
    for (int i = FVerbas->Count() - 1; i >= 0; --i) {
        const TVerbaCalc *v = FVerbas->GetItem(i);
        if (v->wValor.IsZero() && v->ClaVerNivelEm(3, {"5.001.2", "5.010.2", "5.510.2", "5.012.2", "5.016.2"}))
            FVerbas->Delete(i);
    }
    // The complement maps each item of the 13th salary through its mirror: one without that mirror
    // would never be complemented. (An employee passed over keeps no list of his own to check.)
    if (prContinuaCalculo)
        pVerificaConfVerEspelho(Owner(), FVerbas, TTiposCalculoRH{TTipoCalculoRH::tcalcComplemento13});
}

void TCalculo_13Salario::BeforeAddVerbasEspelho(TVerbasCalc *&prVerbas) {
    TCalculo::BeforeAddVerbasEspelho(prVerbas);
    VerificaVerbasNao(prVerbas, false);
}

void TCalculo_13Salario::AfterAddVerbasEspelho(TVerbasCalc *&prVerbas) {
    TCalculo::AfterAddVerbasEspelho(prVerbas);
    // Of the mirrors only the 13th salary's own items, its roundings and what the clerk changed by hand stay.
    for (int i = prVerbas->Count() - 1; i >= 0; --i) {
        const TVerbaCalc *v = prVerbas->GetItem(i);
        if (!(v->ClaVerNivel(1) == "5" || v->ClaVerNivelEm(4, {"9.001.0.4", "9.001.1.4"}) ||
              v->GetAlteradaManualmente()))
            prVerbas->Delete(i);
    }
}

void TCalculo_13Salario::BeforeCalculaArredondamento() {
    TCalculo::BeforeCalculaArredondamento();
    if (!FDAOAd13Salario || FDAOAd13Salario->IsEmpty())
        return;
    const int estouro = GetVerbaClassificacao("9.002.1.3");
    TEmpCalc *emp = GetDAOEmp();
    const bool arredonda = emp && emp->SearchKeyRefEmp(GetCODEMP()) && emp->GetArrEmp() != 0;
    auto soma = [&](int prVerba, Currency prValor) {
        if (prVerba == 0)
            return;
        TVerbaCalc *v = FVerbas->GetVerba(prVerba);
        if (!v)
            v = AdicionaVerbaEmpresa(FVerbas, prVerba);
        v->wValor += prValor;
    };
    // Each advance of the year up to the reference gives back its rounding and discounts its overflow.
    TDAOFactory &ad = *FDAOAd13Salario;
    const int emp_ = GetCODEMP(), col = GetCODCOL();
    std::set<int> vistas;
    const int linha = ad.GetRecNo();
    for (ad.First(); !ad.Eof(); ad.Next()) {
        if (ad.FN("BDCODEMP").AsInteger() != emp_ || ad.FN("BDCODCOL").AsInteger() != col)
            continue;
        const int ref = ad.FN("BDREFA13").AsInteger();
        if (!vistas.insert(ref).second || ref > FReferencia)
            continue;
        const Currency prov = ad.FN("BDARREPROVA13").AsCurrency(), desc = ad.FN("BDARREDESCA13").AsCurrency();
        if (arredonda && !prov.IsZero())
            soma(GetVerbaClassificacao("9.001.1.7"), prov);
        else if (arredonda && !desc.IsZero())
            soma(GetVerbaClassificacao("9.001.0.7"), desc);
        const Currency est = ad.FN("BDESTPROVA13").AsCurrency();
        if (estouro != 0 && !est.IsZero())
            soma(estouro, est);
    }
    if (linha > 0)
        ad.SetRecNo(linha);
}

// --- payment date and role items -------------------------------------------------------------------------

TDateTime TCalculo_13Salario::GetDataPagamento() {
    const TDateTime data =
        FReferencia % 100 == 12 ? TDateTime::EncodeDate(FReferencia / 100, 12, 20) : UltimoDiaMes(FReferencia);
    return DiaUtilAte13(*this, data, FDAOFeriados);
}

int TCalculo_13Salario::GetVerbaClassificacao(const std::string &prClassificacao, bool prFlag) {
    if (!FDAOVerbaEmp || Eof())
        return 0;
    return FDAOVerbaEmp->GetVerbaEmpresaPorClassificacao(GetCODEMP(), GetTipoColaborador(), GetClasse(), prFlag,
                                                         prClassificacao, 0, GetContratoIntermitente(), GetIsAulista());
}

int TCalculo_13Salario::GetVerbaInss13() { return GetVerbaClassificacao("9.010.0.3"); }

int TCalculo_13Salario::GetVerbaIr13() {
    // A director's IR item may depend on whether the director has FGTS.
    return GetVerbaClassificacao("9.010.1.3", GetClasse() == 7 && GetPercFGTS() > Currency());
}

namespace {
//! The company rounds the 13th salary in its parameters of the month (not when the column is not read).
bool Arredonda13(TCalculo &prCalc) {
    TEmpCalc *emp = prCalc.GetDAOEmp();
    return emp && emp->SearchKeyRefEmp(prCalc.GetCODEMP()) && emp->GetArredonda13();
}
} // namespace

int TCalculo_13Salario::GetVerbaArredProv() { return Arredonda13(*this) ? GetVerbaClassificacao("9.001.0.4") : 0; }

int TCalculo_13Salario::GetVerbaArredDesc() { return Arredonda13(*this) ? GetVerbaClassificacao("9.001.1.4") : 0; }

int TCalculo_13Salario::GetVerbaEstouroProvento() { return GetVerbaClassificacao("9.002.0.3"); }

} // namespace folha
