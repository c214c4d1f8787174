#include "payroll/complementary/uCalculo_FolhaComplementar.h"

#include "engine/uBaixaAutomatica.h"
#include "engine/uIntCalc.h"
#include "engine/uQRHF_CALC_IR_DETALHAMENTODBMGR.h"
#include "engine/uVerbaFNDBMGR.h"
#include "foundation/uFichaIRRFMGR.h"
#include "foundation/uSalFamDBMGR.h"
#include "payroll/complementary/uFolhaComplementarDBMGR.h"
#include "payroll/complementary/uRateioFolhaTomadorComplementar.h"
#include "payroll/taker/uFolhaTomadorDBMGR.h"
#include "platform/Exceptions.h"
#include "platform/Referencia.h"
#include "platform/StringUtils.h"
#include "platform/TDateTime.h"
#include "platform/jovcomp/uCondicaoCodigos.h"
#include "platform/jovcomp/uContabilizacao.h"
#include "platform/jovcomp/uDialogs.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "platform/jovcomp/uSalvaTexto.h"
#include "platform/jovcomp/uTabela.h"
#include "platform/jovconn/uConexao.h"
#include "platform/ombrel/uQRHF_EMP_TDADOSCALC_BAIXAMGR.h"
#include "platform/ombrel/uRHF_COLCON_CALCMGR.h"
#include "platform/ombrel/uRHF_COLCON_MVINCMGR.h"
#include "platform/ombrel/uRescisaoMGR.h"
#include "platform/ombrel/uUtil_RH.h"
#include "platform/ombrel/uVerbasCalc.h"

#include <set>

namespace folha {

TCalculo_FolhaComplementar::TCalculo_FolhaComplementar(TComponent *prOwner) : TCalculo_FolhaNormal(prOwner) {}
TCalculo_FolhaComplementar::~TCalculo_FolhaComplementar() = default;

void TCalculo_FolhaComplementar::AfterCreate(TComponent *prOwner) {
    TCalculo_FolhaNormal::AfterCreate(prOwner);
    // Only a normal payroll computes a complementary payroll inside itself.
    FCalcFolCompFN = false;
}

void TCalculo_FolhaComplementar::AfterCalcula(bool prContinuaCalculo) {
    TCalculo_FolhaNormal::AfterCalcula(prContinuaCalculo);
    if (!IsEmpty() && !Eof())
        TFolhaComplementarMGR::ConsisteRefVincFN(FInconsistencias, GetCODEMP(), GetCODCOL(), FRefVincFN);
}

void TCalculo_FolhaComplementar::SetDAOVerbasFN(TVerbaFNMGR *prDAO) { FDAOVerbaFN.reset(prDAO); }

TTiposCalculoRH TCalculo_FolhaComplementar::GetTiposCalculos_Espelhos() {
    return TTiposCalculoRH{TTipoCalculoRH::tcalcFolhaNormal, TTipoCalculoRH::tcalcFolhaComplementar,
                           TTipoCalculoRH::tcalcRescisao};
}

bool TCalculo_FolhaComplementar::ProjecaoAvisoNoMes() { return !IsEmpty() && !Eof() && GetProjecaoAvisoNoMes(); }

bool TCalculo_FolhaComplementar::ComplementarSemFN() {
    const int e = GetCODEMP(), c = GetCODCOL(), ref = GetRefFolhaNormal();
    std::unique_ptr<TFolhaNormalMGR> normal(TFolhaNormalMGR::CreateMgr(nullptr));
    if (normal->SearchProcessoCalculo(e, c, ref))
        return false;
    // A normal payroll stored per service taker is the month's normal payroll all the same.
    if (TFolhaTomadorMGR::TemFolhaPorTomador(e, c, ref))
        return false;
    std::unique_ptr<TRescisaoMGR> rescisao(TRescisaoMGR::CreateMgr(nullptr));
    return !rescisao->Search_Calc_ProjecaoAviso(e, c, ref, false);
}

void TCalculo_FolhaComplementar::PostCalculo() {
    FColaboradorGravado = FGravouCalculo = false;
    if (!FFazPostCalculo)
        return;
    if (FDataPagFolhaComp.IsNull())
        throw EDadosInvalidos("A folha complementar precisa da data de pagamento para ser gravada.");
    if (FRateio && FRateio->TemRateio()) {
        // Paid per service taker: the split stores one complementary payroll per taker.
        FTemTomadores = true;
        FRateio->FInconsistencias = FInconsistencias;
        FRateio->SetContabilizacao(FContabilizacao.get());
        FColaboradorGravado = FGravouCalculo = FRateio->PostCalculo();
        auto *rateio = dynamic_cast<TRateioFolhaTomadorComplementar *>(FRateio.get());
        if (FFazBaixaCalculo && FGravouCalculo && FRefVincFN == 0 && rateio && rateio->FFolhaCompTomadorGrava)
            GravaBaixaComplementar(*rateio->FFolhaCompTomadorGrava);
        return;
    }
    FTemColaboradores = true;
    TFolhaComplementarMGR &gravacao = DAOFolhaCompGravacao();
    gravacao.SetContabiliza(FContabilizacao.get());
    gravacao.FInconsistencias = FInconsistencias;
    const TResultadoFolhaComplementar r = MontaResultadoComplementar();
    if (Owner() && Owner()->ClassName() == "TCalculo_FolhaComplementarAgrupado") {
        // A month of a grouped payment: its income tax and net pay change when the payment's tax is
        // apportioned, so the grouped run posts it from its cache afterwards.
        FColaboradorGravado = FGravouCalculo = gravacao.PostFolhaComplementar(this, r);
        return;
    }
    const int erros = FInconsistencias ? FInconsistencias->CountErros() : 0;
    gravacao.AddOnLine(this, r);
    const bool semErros = !FInconsistencias || FInconsistencias->CountErros() == erros;
    if (!semErros || (FContabilizacao && !FContabilizacao->Debito_Credito_Lote_OK(false))) {
        // Nothing is stored: the clerk is told why, unless posting already said so.
        if (semErros && FInconsistencias) {
            const std::string emp = std::to_string(GetCODEMP()), col = std::to_string(GetCODCOL());
            FInconsistencias->Add_Erro("Empresa: " + emp + ", Colaborador: " + col + " - " + GetNOMCOL() +
                                           ": os lançamentos contábeis da folha complementar não conferem (débito " +
                                           FContabilizacao->FValor_Debito_Lote.ToString(2) + ", crédito " +
                                           FContabilizacao->FValor_Credito_Lote.ToString(2) + "); nada foi gravado.",
                                       TCategoriaInconsistencia{"Empresa: " + emp, "Colaborador: " + col});
        }
        if (FContabilizacao)
            FContabilizacao->ClearContabilizacaoLote();
        return;
    }
    FColaboradorGravado = FGravouCalculo = gravacao.PostFolhaComplementar(this, r);
    if (FContabilizacao) {
        // The employee's postings join the batch with the rows; with nothing to pay they go with them.
        if (FGravouCalculo)
            FContabilizacao->ContabilizaLoteVerificacao();
        else
            FContabilizacao->ClearContabilizacaoLote();
    }
    // A payment linked to a normal payroll is written off with that payroll.
    if (FFazBaixaCalculo && FGravouCalculo && FRefVincFN == 0)
        GravaBaixaComplementar(gravacao);
}

void TCalculo_FolhaComplementar::GravaBaixaComplementar(TFolhaComplementarMGR &prGravacao) {
    if (!FDAOBaixaAux)
        return;
    TIntCalc *interpretador = GetIntCalc();
    FDAOBaixaAux->NovaLinha(GetCODEMP(), GetCODCOL(), GetRefFolhaNormal(), kTipoCalcBaixa,
                            interpretador ? interpretador->GetLiquido() : Currency());
    FDAOBaixaAux->Edit();
    FDAOBaixaAux->FN("BDREFCOMP").SetValue(Variant(FRefFolhaComp ? FRefFolhaComp : AnoMesDia(FDataPagFolhaComp)));
    FDAOBaixaAux->FN("BDDATA").SetValue(Variant(FDataPagFolhaComp));
    FDAOBaixaAux->Post();
    // The online plan the employee's postings were configured with (read by AddOnLine).
    const int plano = prGravacao.FConfiguracao ? prGravacao.FConfiguracao->GetCODPLANOONLINE() : 0;
    RegistraBaixaAutomatica(*this, *FDAOBaixaAux, plano, "bdcredfc", GetTransferencia() != 0);
}

template <class F> void TCalculo_FolhaComplementar::PorFolhaAnterior(int prOrdem, F prSoma) {
    TVerbaFNMGR *d = FDAOVerbaFN.get();
    if (FSemDiferenca || !d || IsEmpty() || Eof())
        return;
    const int emp = GetCODEMP(), col = GetCODCOL(), ref = GetRefFolhaNormal();
    // Each row repeats its payroll's totals: a payroll counts once, by taker order, payment and month.
    std::set<std::string> vistas;
    ParaCadaLinhaDoColaborador(d, emp, col, [&](TDAOFactory &) {
        if (d->FN("BDREFFN").AsInteger() != ref)
            return;
        const int ordem = d->FN("BDORDEM").AsInteger(); // an empty order reads as 0
        if (prOrdem != -1 && ordem != prOrdem)
            return;
        const std::string chave =
            std::to_string(ordem) + "." + d->FN("BDREFFC").AsString() + "." + d->FN("BDREFFN").AsString();
        if (vistas.insert(chave).second)
            prSoma(*d);
    });
}

void TCalculo_FolhaComplementar::InssMesAnt(TArrayCurrency &prArray, int prOrdem) {
    prArray.assign(10, Currency());
    static const char *const Colunas[10] = {"BDBINSS",  "BDINSS",      "BDBINSS13",  "BDINSS13",     "BDBINSSAP",
                                            "BDINSSAP", "BDBINSS13AP", "BDINSS13AP", "BDBINSSFEFOL", "BDINSSFEFOL"};
    PorFolhaAnterior(prOrdem, [&](TVerbaFNMGR &d) {
        for (size_t i = 0; i < 10; ++i)
            prArray[i] += d.FN(Colunas[i]).AsCurrency();
    });
    DescontaVerbasForaDaBaseINSS(prArray, prOrdem);
}

void TCalculo_FolhaComplementar::SFMesAnt(TArrayCurrency &prArray) {
    prArray.assign(2, Currency());
    PorFolhaAnterior(-1, [&](TVerbaFNMGR &d) { prArray[1] += d.FN("BDSALFAM").AsCurrency(); });
}

TArrayCurrency TCalculo_FolhaComplementar::GetValorVerbaFN(int prCodVer) {
    TArrayCurrency e(5, Currency());
    TVerbaFNMGR *d = FDAOVerbaFN.get();
    if (FSemDiferenca || !d || IsEmpty() || Eof())
        return e;
    const int emp = GetCODEMP(), col = GetCODCOL();
    // An hour item's reference is stored as hh.mm where the company keeps references in hours, while the
    // item being reduced holds decimal hours: 10.30 paid is ten and a half hours, not 10.3.
    const TIntCalc *ic = GetIntCalc();
    const bool refEmHoras = ic && ic->ReferenciasEmHoras();
    bool pago = false;
    const auto soma = [&](int prCodigo) {
        const bool horas = refEmHoras && ReferenciaEmHoras(prCodigo);
        ParaCadaLinhaDoColaborador(d, emp, col, [&](TDAOFactory &) {
            if (d->FN("BDCODVER").AsInteger() != prCodigo)
                return;
            e[0] += d->FN("BDREFAUXV").AsCurrency();
            e[1] += horas ? HorasToValor(d->FN("BDREFV").AsCurrency()) : d->FN("BDREFV").AsCurrency();
            e[2] += d->FN("BDVALV").AsCurrency();
            e[3] += d->FN("BDVALVINT").AsCurrency();
            pago = true;
        });
    };
    soma(prCodVer);
    if (pago || !ReintegradoNoMesDaRescisao())
        return e;
    // Reinstated in the month of the annulled termination: an item the month never paid stands for what
    // its mirror of the month's items (class 7.001) paid, and is reduced by it whatever its register says.
    e[4] = Currency::FromUnits(1);
    TCalcVEspMGR *espelhos = DAOCalcVEsp();
    if (!espelhos || espelhos->FieldCount() == 0)
        return e;
    for (espelhos->First(); !espelhos->Eof(); espelhos->Next())
        if (espelhos->FN("BDCODVER").AsInteger() == prCodVer &&
            Trim(espelhos->FN("BDCLASSCIT").AsString()) == "7.001") {
            soma(espelhos->FN("BDCODVERCVE").AsInteger());
            break;
        }
    return e;
}

bool TCalculo_FolhaComplementar::ReferenciaEmHoras(int prCodVer) {
    auto it = FTipoRefHoras.find(prCodVer);
    if (it == FTipoRefHoras.end()) {
        // The item's reference type in force in the complemented month (1: hours).
        const auto r = ConexaoAtual()->Query("select first 1 BDTIPOREFVER from QRH_BASE_TVERBAS_REF where BDCODVER = ? "
                                             "and BDREFVER <= ? order by BDREFVER desc",
                                             {Variant(prCodVer), Variant(GetRefFolhaNormal())});
        const bool horas = !r.rows.empty() && r.rows[0][0].AsInteger() == int(TVerbaTipoRef::vtfHora);
        it = FTipoRefHoras.emplace(prCodVer, horas).first;
    }
    return it->second;
}

void TCalculo_FolhaComplementar::SetDAOBasesIRCompetencia(TFichaIRRFMGR *prDAO) { FDAOBasesIRCompetencia.reset(prDAO); }

TArrayCurrency TCalculo_FolhaComplementar::DescontaBasesIRCalculosAnteriores(const TArrayCurrency &prBases) {
    TArrayCurrency r = prBases;
    TFichaIRRFMGR *f = FDAOBasesIRCompetencia.get();
    if (!f || IsEmpty() || Eof() || r.size() < 4)
        return r;
    const int emp = GetCODEMP(), col = GetCODCOL();
    for (f->First(); !f->Eof(); f->Next()) {
        if (f->FN("BDCODEMP").AsInteger() != emp || f->FN("BDCODCOL").AsInteger() != col)
            continue;
        size_t i;
        switch (f->FN("BDTIPOCALCFIR").AsInteger()) {
        case 0:
        case 1:
        case 100:
        case 110:
        case 9000:
        case 9001:
        case 9010:
        case 9011:
            i = 0;
            break;
        case 101:
        case 111:
        case 9002:
        case 9012:
            i = 3;
            break;
        default:
            continue;
        }
        const Currency deducao = f->FN("BDDESCBASEIRFIR").AsCurrency();
        r[i] -= f->FN("BDBASEIRFIR").AsCurrency();
        r[i] += deducao > Currency() ? deducao : f->FN("BDVALINSSFIR").AsCurrency();
    }
    return r;
}

Currency TCalculo_FolhaComplementar::SomaVerbasIRN(bool prUsaDescontoSimplificado) {
    Currency soma;
    if (FVerbas)
        for (const auto &v : *FVerbas)
            if (v->GetIRVer() == TVerbaIncidencia::viFolha_Normal &&
                !(prUsaDescontoSimplificado && ClassificacaoIncidenciaIR(v->ClaVerNivel(4))))
                soma += v->GetSomaValor();
    return soma;
}

Currency TCalculo_FolhaComplementar::SomaVerbasIR13() {
    const TIntCalc *ic = GetIntCalc();
    const bool simplificado = ic && ic->FTipoDeducaoUtilizadaDecimo == 1;
    const bool estrangeiro = ic && ic->FEstrangeiroNaoResidente;
    Currency soma;
    if (FVerbas)
        for (const auto &v : *FVerbas) {
            if (v->GetIRVer() != TVerbaIncidencia::vi13_Salario || (simplificado && v->GetTipoCodVer() == 1) ||
                (estrangeiro && ClassificacaoIncidenciaIR(v->ClaVerNivel(4))))
                continue;
            soma += v->GetSomaValor();
        }
    return soma;
}

// --- the items paid as differences --------------------------------------------------------------------------

void TCalculo_FolhaComplementar::CreateDaoFactories(TComponent *prOwner, const std::string &prCodEmp,
                                                    const std::string &prCodCol, int prRefCalc, TDateTime prDatIni,
                                                    TDateTime prDatFim, const TParCalculo &prFiltroCalc) {
    TCalculo_FolhaNormal::CreateDaoFactories(prOwner, prCodEmp, prCodCol, prRefCalc, prDatIni, prDatFim, prFiltroCalc);
    // The payrolls of the selection stored under the initial payment date: a recalculation keeps their
    // eSocial statement.
    FDAOFolhaComplementar.reset(TFolhaComplementarMGR::CreateMgr(nullptr, false));
    FDAOFolhaComplementar->Select_Calc(prCodEmp, prCodCol, prRefCalc, FRefFolhaComp,
                                       AnoMesDia(GetDataPagFolhaCompIni()));
    FDAOSalFam.reset();
    if (!FDataPagFolhaComp.IsNull()) {
        FDAOSalFam.reset(TSalFamMGR::CreateMgr(nullptr, false));
        FDAOSalFam->Select_CalculoFolhaComplementar(prCodEmp, prCodCol, prRefCalc, prRefCalc, FDataPagFolhaComp);
    }
    // The other employments withheld the INSS of the month complemented, whatever month the formulas read.
    FDAOMVincAnt.reset(TRHF_COLCON_MVINCMGR::CreateMgr(nullptr, false));
    FDAOMVincAnt->Select_Calc(prCodEmp, prCodCol, GetRefFolhaNormal(), -1, 0);
    CarregaDadosRescReintegracao(prCodEmp, prCodCol);
    // The private pension is the payment's: the income tax belongs to its month.
    FDAOColConCalc.reset();
    if (const int chave = FRefFolhaComp ? FRefFolhaComp : AnoMesDia(FDataPagFolhaComp); chave > 0) {
        FDAOColConCalc.reset(TRHF_COLCON_CALCMGR::CreateMgr(nullptr, false));
        FDAOColConCalc->Select_CalculoFolhaCompl(prCodEmp, prCodCol, chave);
    }
}

Currency TCalculo_FolhaComplementar::SalMes_Calc() {
    if (IsEmpty() || Eof())
        return GetSalBaseDia();
    // The raise is the one in force in the complemented month, as granted by the payment date (by the end
    // of the tax competence for a termination's month whose tax is apportioned): a raise granted later
    // is paid by a later complementary payroll, and one in force only after the month is not this month's.
    TDateTime concedidoAte = GetDataPagamento();
    if (!GetDataRescisao().IsNull() && FCompApurImp != 0)
        concedidoAte = UltimoDiaMes(FCompApurImp);
    if (concedidoAte.IsNull())
        return GetSalBaseDia();
    const auto r = ConexaoAtual()->Query(
        "select first 1 BDSALBASEHAUM from QRH_EMP_THIST_AUM where BDCODEMP = ? and BDCODCOL = ? and "
        "BDDATAEFEITOHAUM <= ? and coalesce(BDDATAHAUM, BDDATAEFEITOHAUM) <= ? "
        "order by BDDATAEFEITOHAUM desc, BDDATAHAUM desc",
        {Variant(GetCODEMP()), Variant(GetCODCOL()), Variant(UltimoDiaMes(GetRefFolhaNormal())),
         Variant(concedidoAte)});
    return r.rows.empty() ? GetSalBaseDia() : r.rows[0][0].AsCurrency();
}

void TCalculo_FolhaComplementar::Select_Verbas_Mes_Anterior(const std::string &prEmp, const std::string &prCol,
                                                            int prRef) {
    if (!FDAOVerbasFNFC_MesAnt)
        FDAOVerbasFNFC_MesAnt.reset(TVerbaFNMGR::CreateMgr2(nullptr));
    FMesAntPorColaborador = false;
    // Accumulated income of earlier years reads no previous month.
    if (FCalculandoRRA)
        return;
    FDAOVerbasFNFC_MesAnt->Select_Verbas_Mes_Anterior_FC(prEmp, prCol, prRef);
    FDAOVerbasFNFC_MesAnt->SetIndexFieldNames("BDCODEMP;BDCODCOL");
}

void TCalculo_FolhaComplementar::CarregaDadosRescReintegracao(const std::string &prCodEmp,
                                                              const std::string &prCodCol) {
    FDAORescReintegracao = std::make_unique<TDAOFactory>(nullptr, "", "tbRescReintegracao", "QRH_EMP_TRESCISAO_REINT");
    std::string where;
    TDAOFactory::AddCondWhere(where, CondicaoCodigos(prCodEmp, "BDCODEMP"));
    TDAOFactory::AddCondWhere(where, CondicaoCodigos(prCodCol, "BDCODCOL"));
    FDAORescReintegracao->CommandText("select BDCODEMP, BDCODCOL, BDDATARESCISAO, BDREFRESCISAO from "
                                      "QRH_EMP_TRESCISAO_REINT" +
                                      where + " order by BDCODEMP, BDCODCOL, BDDATARESCISAO");
    FDAORescReintegracao->SetIndexFieldNames("BDCODEMP;BDCODCOL");
}

bool TCalculo_FolhaComplementar::ReintegradoNoMesDaRescisao() {
    if (!FDAORescReintegracao || FDAORescReintegracao->IsEmpty() || IsEmpty() || Eof() ||
        FindField("BDDATAREINTEGRACAO") < 0)
        return false;
    const TDateTime reintegracao = FN("BDDATAREINTEGRACAO").AsDateTime();
    if (reintegracao.IsNull())
        return false;
    TDAOFactory &r = *FDAORescReintegracao;
    const int emp = GetCODEMP(), col = GetCODCOL();
    if (!r.SearchKey("BDCODEMP;BDCODCOL", {Variant(emp), Variant(col)}))
        return false;
    for (; !r.Eof() && r.FN("BDCODEMP").AsInteger() == emp && r.FN("BDCODCOL").AsInteger() == col; r.Next())
        if (r.FN("BDREFRESCISAO").AsInteger() == reintegracao.Referencia())
            return true;
    return false;
}

std::optional<Currency> TCalculo_FolhaComplementar::GetValorInssNMultVinc() {
    if (!FDAOMVincAnt || IsEmpty() || Eof() || !FDAOMVincAnt->Search_Colaborador(GetCODEMP(), GetCODCOL()))
        return Currency();
    return FDAOMVincAnt->GetVALORINSSNCOL();
}

namespace {

//! The employee's row of the private pension of the payment: the current one, else found by the key.
bool PosicionaPrevidencia(TRHF_COLCON_CALCMGR &prDAO, int prCodEmp, int prCodCol) {
    if (prDAO.IsEmpty())
        return false;
    if (!prDAO.Eof() && prDAO.FN("BDCODEMP").AsInteger() == prCodEmp && prDAO.FN("BDCODCOL").AsInteger() == prCodCol)
        return true;
    return prDAO.SearchKey("BDCODEMP;BDCODCOL", {Variant(prCodEmp), Variant(prCodCol)});
}

} // namespace

std::optional<Currency> TCalculo_FolhaComplementar::GetValorPrevidenciaPrivada() {
    if (!FDAOColConCalc) // no payment: the month's own reading
        return std::nullopt;
    if (IsEmpty() || Eof() || !PosicionaPrevidencia(*FDAOColConCalc, GetCODEMP(), GetCODCOL()))
        return Currency();
    return FDAOColConCalc->GetVALORPREVPRIVNCOL();
}

std::optional<Currency> TCalculo_FolhaComplementar::GetValorPrevidenciaPrivada13() {
    if (!FDAOColConCalc)
        return std::nullopt;
    if (IsEmpty() || Eof() || !PosicionaPrevidencia(*FDAOColConCalc, GetCODEMP(), GetCODCOL()))
        return Currency();
    return FDAOColConCalc->GetVALORPREVPRIV13COL();
}

void TCalculo_FolhaComplementar::FreeCalc() {
    TCalculo_FolhaNormal::FreeCalc();
    FDAOFolhaComplementar.reset();
    FDAOSalFam.reset();
    FDAOMVincAnt.reset();
    FDAOColConCalc.reset();
    FDAORescReintegracao.reset();
}

void TCalculo_FolhaComplementar::OutrosValoresSF(Currency &prBase, Currency &prValor) {
    TCalculo_FolhaNormal::OutrosValoresSF(prBase, prValor);
    prValor = Currency();
    prBase = Currency();
    if (!FDAOSalFam || IsEmpty() || Eof())
        return;
    const int emp = GetCODEMP(), col = GetCODCOL(), ref = GetRefFolhaNormal();
    for (FDAOSalFam->First(); !FDAOSalFam->Eof(); FDAOSalFam->Next())
        if (FDAOSalFam->FN("BDCODEMP").AsInteger() == emp && FDAOSalFam->FN("BDCODCOL").AsInteger() == col &&
            FDAOSalFam->FN("BDREFFN").AsInteger() == ref)
            prBase += FDAOSalFam->FN("BDVALV").AsCurrency();
}

void TCalculo_FolhaComplementar::BeforeCalcula(bool &prContinuaCalculo) {
    // The month's stored normal payroll is what this payroll complements: it never stops the employee.
    const bool recalcula = FRecalcula;
    FRecalcula = true;
    TCalculo_FolhaNormal::BeforeCalcula(prContinuaCalculo);
    FRecalcula = recalcula;
    FListaVerbasOk.clear();
    ClearVerbasAntes();
    // The employee's payroll stored under the initial payment date gives its eSocial statement to the new one.
    TFolhaComplementarMGR &gravacao = DAOFolhaCompGravacao();
    gravacao.FIdeDemonstrativo.clear();
    gravacao.FTipoEvt = 0;
    if (FDAOFolhaComplementar && !IsEmpty() && !Eof() &&
        FDAOFolhaComplementar->SearchKey("BDCODEMP;BDCODCOL;BDREFFN;BDREFFC",
                                         {Variant(GetCODEMP()), Variant(GetCODCOL()), Variant(GetRefFolhaNormal()),
                                          Variant(AnoMesDia(GetDataPagFolhaCompIni()))})) {
        gravacao.FIdeDemonstrativo = FDAOFolhaComplementar->FN("BDIDDEMONSTRATIVO").AsString();
        gravacao.FTipoEvt = FDAOFolhaComplementar->FN("BDTIPOEVT").AsInteger();
    }
}

void TCalculo_FolhaComplementar::AfterCalculaVerba(TVerbaCalc *&prVerba) {
    TCalculo_FolhaNormal::AfterCalculaVerba(prVerba);
    if (!prVerba || FEstaCalculandoMedias)
        return;
    TVerbaCalc &v = *prVerba;
    // Calculated for another item's formula (by a nested interpreter): the item that asked for it, or the
    // step before rounding, takes off what was paid, so the formula sees the month's whole figure.
    if (const TIntCalc *ic = GetIntCalc(); ic && !ic->VerbaEstaSendoCalculada(v.wVerba)) {
        FListaVerbasFora.insert(v.wVerba);
        return;
    }
    if (const TIntCalc *ic = GetIntCalc()) {
        const int primeira = ic->PrimeiraVerbaSendoCalculada();
        if (primeira != 0 && primeira != v.wVerba) {
            FListaVerbasFora.insert(v.wVerba);
            return;
        }
    }
    // The overtime base reads the month's whole figures: the step before rounding reduces these items.
    if (FEstaCalculandoBaseHE)
        return;
    // An alimony item is evaluated once per beneficiary: each share pays what its beneficiary was not paid.
    Currency pagoAoBeneficiario;
    const bool porBeneficiario = !FSemDiferenca && PensaoJaPagaAoBeneficiario(v, pagoAoBeneficiario);
    if (!FListaVerbasOk.insert(v.wVerba).second && !porBeneficiario) // reduced once per run
        return;
    if (FSemDiferenca)
        return;
    if (!DemitidoNoMes() && ProjecaoAvisoNoMes())
        ReduzProjecaoAviso(v);
    // INSS and IR are computed on the month's total less what was withheld, not item by item.
    if (v.ClaVerNivelEm(4, {"9.010.1.0", "9.010.0.0", "9.010.1.7", "9.010.0.7", "9.010.1.A", "9.010.0.6", "9.010.0.3"}))
        return;
    TArrayCurrency e = GetValorVerbaFN(v.wVerba);
    if (porBeneficiario)
        e[2] = e[3] = pagoAoBeneficiario;
    const auto deduz = DeduzVerba(v);
    const bool espelho = e[4] == Currency::FromUnits(1);
    if (deduz[0] && !v.wIgFormRefAux) {
        v.wRefAux -= e[0];
        if (v.wRefAux < Currency())
            v.wRefAux = Currency();
    }
    if ((deduz[1] || espelho) && !v.wIgFormRef) {
        v.wRef -= e[1];
        if (v.wRef < Currency())
            v.wRef = Currency();
    }
    if ((deduz[2] || espelho) && !v.wIgFormVal) {
        v.wValor -= e[2];
        // Net pay already paid above the month's new net: the excess becomes the company's carry item.
        if (v.wValor < Currency() && v.ClaVer("9.050.0.0")) {
            if (const int codigo = GetVerbaClassificacao("9.060.0.0"); codigo > 0 && FVerbas)
                if (TVerbaCalc *excesso = AdicionaVerbaEmpresa(FVerbas, codigo)) {
                    excesso->wValor = excesso->wValorInt = Currency() - v.wValor;
                    excesso->wOrVerba = TOrVerba::tovVerbEmp;
                }
            v.wValor = Currency();
        }
    }
    // Only these classes may end below zero.
    if (v.wValor < Currency() && !v.wIgFormVal && !v.ClaVer("0.601") && !v.ClaVer("8.015") && !v.ClaVer("8.035"))
        v.wValor = Currency();
}

void TCalculo_FolhaComplementar::BeforeCalculaArredondamento() {
    TCalculo::BeforeCalculaArredondamento();
    if (DemitidoNoMes() || ProjecaoAvisoNoMes())
        CarregaEstouro();
    if (FSemDiferenca || !FVerbas)
        return;
    // The items not reduced while calculated (chained ones, those not calculated in the run), frozen or not.
    for (const auto &v : *FVerbas) {
        if (FListaVerbasOk.count(v->wVerba))
            continue;
        const TArrayCurrency e = GetValorVerbaFN(v->wVerba);
        const auto deduz = DeduzVerba(*v);
        if (deduz[0])
            v->wRefAux -= e[0];
        if (deduz[1])
            v->wRef -= e[1];
        if (deduz[2]) {
            v->wValor -= e[2];
            v->wValorInt -= e[3];
        }
        for (Currency *c : {&v->wRefAux, &v->wRef, &v->wValor})
            if (*c < Currency())
                *c = Currency();
    }
}

void TCalculo_FolhaComplementar::ApagaVerbaListaCalc(int prCodVer) {
    FListaVerbasOk.erase(prCodVer);
    if (TIntCalc *ic = GetIntCalc())
        if (TVerbasCalc *lista = ic->GetVerbasCalc())
            if (TVerbaCalc *v = lista->GetVerba(prCodVer))
                v->wRefAuxiliarCalculada = v->wReferenciaCalculada = v->wValorCalculado = false;
}

// --- the totals of the month's earlier payrolls --------------------------------------------------------------

void TCalculo_FolhaComplementar::ZeraTotaisAnteriores() {
    for (Currency *c :
         {&FBaseFGTSN,   &FValorFGTSN,   &FBaseINSSN,   &FValorINSSN,   &FBaseIRN,   &FValorIRN,   &FBaseFGTS13,
          &FValorFGTS13, &FBaseINSS13,   &FValorINSS13, &FBaseIR13,     &FValorIR13, &FBaseFGTSFe, &FValorFGTSFe,
          &FBaseINSSFe,  &FValorINSSFe,  &FBaseIRFe,    &FValorIRFe,    &FBaseSF,    &FValorSF,    &FBaseRais,
          &FBaseINSSAP,  &FBaseINSS13AP, &FValorINSSAP, &FValorINSS13AP})
        *c = Currency();
    FDeducaoIRN = Currency();
}

void TCalculo_FolhaComplementar::DiferencaEntreFolhas() {
    const std::pair<const char *, Currency *> colunas[] = {
        {"BDBFGTS", &FBaseFGTSN},       {"BDFGTS", &FValorFGTSN},       {"BDBINSS", &FBaseINSSN},
        {"BDINSS", &FValorINSSN},       {"BDBIRRF", &FBaseIRN},         {"BDIRRF", &FValorIRN},
        {"BDBFGTS13", &FBaseFGTS13},    {"BDFGTS13", &FValorFGTS13},    {"BDBINSS13", &FBaseINSS13},
        {"BDINSS13", &FValorINSS13},    {"BDBIRRF13", &FBaseIR13},      {"BDIRRF13", &FValorIR13},
        {"BDBFGTSFEFOL", &FBaseFGTSFe}, {"BDFGTSFEFOL", &FValorFGTSFe}, {"BDBINSSFEFOL", &FBaseINSSFe},
        {"BDINSSFEFOL", &FValorINSSFe}, {"BDBSALFAM", &FBaseSF},        {"BDSALFAM", &FValorSF},
        {"BDBRAIS", &FBaseRais},        {"BDBINSSAP", &FBaseINSSAP},    {"BDBINSS13AP", &FBaseINSS13AP},
        {"BDINSSAP", &FValorINSSAP},    {"BDINSS13AP", &FValorINSS13AP}};
    PorFolhaAnterior(-1, [&](TVerbaFNMGR &d) {
        for (const auto &[coluna, total] : colunas)
            *total += d.FN(coluna).AsCurrency();
    });
    // The income tax belongs to the payment month: its bases are those the month's calculations taxed.
    BasesIRMesmaCompetencia();
}

void TCalculo_FolhaComplementar::BeforeCalculaEstouro() {
    TCalculo_FolhaNormal::BeforeCalculaEstouro();
    ZeraTotaisAnteriores();
    RecalculaFGTS();
}

void TCalculo_FolhaComplementar::AfterCalculaEstouro() {
    TCalculo_FolhaNormal::AfterCalculaEstouro();
    DiferencaEntreFolhas();
}

} // namespace folha
