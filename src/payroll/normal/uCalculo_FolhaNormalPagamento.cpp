// Payment date, IR reference, the company items of the statutory roles, the write-off of the net pay
// and the check of the month's legal tables.
#include "payroll/normal/uCalculo_FolhaNormal.h"

#include "engine/uIntCalc.h"
#include "engine/uVerbaFNDBMGR.h"
#include "foundation/uInssFaixasDBMGR.h"
#include "foundation/uSalMinDBMGR.h"
#include "platform/Exceptions.h"
#include "platform/Referencia.h"
#include "platform/jovconn/uConexao.h"

#include <tuple>

namespace folha {

namespace {

//! The termination is a transfer to another company of the group: the ordinary rules still apply.
bool RescisaoPorTransferencia(TCalculo_FolhaNormal &prCalc) { return prCalc.GetTransferencia() != 0; }

bool ContratoVerdeAmarelo(TCalculo_FolhaNormal &prCalc) { return prCalc.ColunaLigada("BDCONTRATOVERDEAMARELO"); }

//! Dismissed, or the notice projected, in the month, and not a transfer.
bool SaiNoMes(TCalculo_FolhaNormal &prCalc) {
    return (prCalc.DemitidoNoMes() || prCalc.ProjecaoAvisoNoMes()) && !RescisaoPorTransferencia(prCalc);
}

TFeriadosMGR &Feriados(TCalculo_FolhaNormal &prCalc) {
    if (!prCalc.FDAOFeriados) {
        prCalc.FDAOFeriados.reset(TFeriadosMGR::CreateMgr(nullptr));
        prCalc.FDAOFeriados->SelectFer();
    }
    return *prCalc.FDAOFeriados;
}

//! The company parameters of a month positioned on the employee's company; nullptr when it has none.
TEmpCalc *Parametros(TEmpCalc *prEmp, int prCodEmp) {
    return prEmp && prEmp->SearchKeyRefEmp(prCodEmp) ? prEmp : nullptr;
}

//! The company's payment setting for the contract: contributors (directors) have their own.
int RegraPagamento(TCalculo_FolhaNormal &prCalc) {
    TEmpCalc *emp = Parametros(prCalc.FDAOEMP, prCalc.GetCODEMP());
    if (!emp)
        return 2;
    return prCalc.GetContribuinte() ? emp->GetPagEmpContr() : emp->GetPagEmp();
}

//! The ordinary payment date of the reference: the last working day of the month of prFimMes with
//! setting 1, otherwise the fifth working day of the next month.
TDateTime DataPelaRegra(TCalculo_FolhaNormal &prCalc, TDateTime prFimMes) {
    TFeriadosMGR &fer = Feriados(prCalc);
    const int sindicato = prCalc.GetCodSindicato();
    const std::string uf = fer.GetUFEmpresa(prCalc.GetCODEMP());
    const int municipio = fer.GetCodMunEmpresa(prCalc.GetCODEMP());
    if (RegraPagamento(prCalc) == 1)
        return fer.GetUltimoDiaUtil(prFimMes, sindicato, uf, municipio);
    // Saturdays count among the five working days; Sundays and holidays do not.
    TDateTime d = UltimoDiaMes(prCalc.FReferencia) + 1;
    for (int uteis = 0;; d = d + 1) {
        if (GetDiaDaSemana(d) != 1 && !fer.GetFeriado(d, sindicato, uf, municipio))
            ++uteis;
        if (uteis == 5)
            break;
    }
    // Nobody is paid on a Saturday: the Friday before, and one day more when that Friday is a holiday.
    if (GetDiaDaSemana(d) == 7) {
        d = d - 1;
        if (fer.GetFeriado(d, sindicato, uf, municipio))
            d = d - 1;
    }
    return d;
}

//! The setting of rounding the intermittent payroll in force in the month in which the employee's latest
//! other convocation, started no later than the service start, began.
bool GetArredondaFolInt(int prEmp, int prCol, int prCodConv, TDateTime prDataIniServ) {
    if (prDataIniServ.IsNull())
        return false;
    const auto r = ConexaoAtual()->Query(
        "select first 1 CALC.BDARREDONDAFTINT from QRHF_BASE_TEMPCALC CALC where CALC.BDCODEMP = ? and "
        "CALC.BDREFEMP <= (select first 1 (select BDDATA from SP_PARSE_DATE(BDDATAINISERVTI, 'YYYYMM')) BDDATA from "
        "QRH_EMP_TINTERMITENTE where BDCODEMP = CALC.BDCODEMP and BDCODCOL = ? and "
        "BDCODCONTTI <> ? and BDDATAINISERVTI <= ? order by BDCODCONTTI desc) order by CALC.BDREFEMP desc",
        {Variant(int64_t(prEmp)), Variant(int64_t(prCol)), Variant(int64_t(prCodConv)), Variant(prDataIniServ)});
    return !r.rows.empty() && tabela::TextoParaBool(r.rows.front().front().AsString());
}

} // namespace

// --- payment date --------------------------------------------------------------------------------------------

TDateTime TCalculo_FolhaNormal::GetDataPagamento() {
    if (DemitidoNoMes() && !RescisaoPorTransferencia(*this))
        FDataPgto = GetDataPagRescisao();
    else
        FDataPgto = DataPelaRegra(*this, UltimoDiaMes(FReferencia));
    return FDataPgto;
}

TDateTime TCalculo_FolhaNormal::GetDataPrevisaoCalculo() {
    // The last working day is looked for in the month of the payment date just computed.
    const TDateTime fim = FDataPgto.IsNull() ? UltimoDiaMes(FReferencia) : UltimoDiaMes(FDataPgto.Referencia());
    FDataPrevCalculo = DataPelaRegra(*this, fim);
    return FDataPrevCalculo;
}

int TCalculo_FolhaNormal::GetRefIRRF() { return GetDataPagamento().Referencia(); }

// --- system pay items ----------------------------------------------------------------------------------------

int TCalculo_FolhaNormal::GetVerbaClassificacao(const std::string &prClassificacao, bool prFlag) {
    if (!FDAOVerbaEmp || Eof())
        return 0;
    return FDAOVerbaEmp->GetVerbaEmpresaPorClassificacao(GetCODEMP(), GetTipoColaborador(), GetClasse(), prFlag,
                                                         prClassificacao, 0, GetContratoIntermitente(), GetIsAulista());
}

int TCalculo_FolhaNormal::GetVerbaInssNormal() { return GetVerbaClassificacao("9.010.0.0"); }

void TCalculo_FolhaNormal::InssOutrasFolhasDoMes(Currency &prBase, Currency &prValor) {
    prBase = prValor = Currency();
    if (Eof())
        return;
    const std::pair<int, int> chave{GetCODEMP(), FReferencia};
    if (FChaveAvulsasInss != chave) {
        FInssAvulsasDoMes.clear();
        for (const auto &l : ConexaoAtual()
                                 ->Query("select BDCODCOL, sum(BDBINSSFA), sum(BDINSSFA) from QRHF_EMP_TFOLHAAVULSA "
                                         "where BDCODEMP = ? and BDREF = ? group by BDCODCOL",
                                         {Variant(chave.first), Variant(chave.second)})
                                 .rows)
            FInssAvulsasDoMes[l[0].AsInteger()] = {l[1].AsCurrency(), l[2].AsCurrency()};
        FChaveAvulsasInss = chave;
    }
    const auto it = FInssAvulsasDoMes.find(GetCODCOL());
    if (it != FInssAvulsasDoMes.end())
        std::tie(prBase, prValor) = it->second;
}

int TCalculo_FolhaNormal::GetVerbaInss13() {
    if (SaiNoMes(*this))
        return GetVerbaClassificacao("9.010.0.7");
    return ContratoVerdeAmarelo(*this) ? GetVerbaClassificacao("9.010.0.3") : 0;
}

int TCalculo_FolhaNormal::GetVerbaIrNormal() {
    // A director's IR item may depend on whether the director has FGTS.
    return GetVerbaClassificacao("9.010.1.0", GetClasse() == 7 && GetPercFGTS() > Currency());
}

int TCalculo_FolhaNormal::GetVerbaIr13() {
    if (SaiNoMes(*this))
        return GetVerbaClassificacao("9.010.1.7");
    if (GetTipoCalculo() == TTipoCalculoRH::tcalcFolhaComplementar || ContratoVerdeAmarelo(*this))
        return GetVerbaClassificacao("9.010.1.3");
    return 0;
}

int TCalculo_FolhaNormal::GetVerbaIrAdSalFolha() { return GetVerbaClassificacao("9.010.1.8"); }
int TCalculo_FolhaNormal::GetVerbaInssFeriasFolha() { return GetVerbaClassificacao("9.010.0.2"); }
int TCalculo_FolhaNormal::GetVerbaIrFeriasFolha() { return GetVerbaClassificacao("9.010.1.2"); }
int TCalculo_FolhaNormal::GetVerbaSalarioFamilia() { return GetVerbaClassificacao("9.050.0.0"); }
int TCalculo_FolhaNormal::GetVerbaEstouroProvento() { return GetVerbaClassificacao("9.002.0.0"); }
int TCalculo_FolhaNormal::GetVerbaEstouroDesconto() { return GetVerbaClassificacao("9.002.1.0"); }
int TCalculo_FolhaNormal::GetVerbaEstouroDesc13() { return GetVerbaClassificacao("9.002.1.9"); }
int TCalculo_FolhaNormal::GetVerbaArredProv13Compl() { return GetVerbaClassificacao("9.001.0.9"); }
int TCalculo_FolhaNormal::GetVerbaArredDesc13Compl() { return GetVerbaClassificacao("9.001.1.9"); }
int TCalculo_FolhaNormal::GetVerbaArredProvAdSal() { return GetVerbaClassificacao("9.001.0.1"); }
int TCalculo_FolhaNormal::GetVerbaArredDescAdSal() { return GetVerbaClassificacao("9.001.1.1"); }
int TCalculo_FolhaNormal::GetVerbaArredProvAdSalFN() { return GetVerbaClassificacao("9.001.0.A"); }
int TCalculo_FolhaNormal::GetVerbaArredDescAdSalFN() { return GetVerbaClassificacao("9.001.1.A"); }
int TCalculo_FolhaNormal::GetVerbaArredProvFer() { return GetVerbaClassificacao("9.001.0.2"); }
int TCalculo_FolhaNormal::GetVerbaArredDescFer() { return GetVerbaClassificacao("9.001.1.2"); }
int TCalculo_FolhaNormal::GetVerbaArredProvFerFol() { return GetVerbaClassificacao("9.001.0.6"); }
int TCalculo_FolhaNormal::GetVerbaArredDescFerFol() { return GetVerbaClassificacao("9.001.1.6"); }
int TCalculo_FolhaNormal::GetVerbaDescontoAd13JaPagoResc() { return GetVerbaClassificacao("7.061.0.1"); }
int TCalculo_FolhaNormal::GetVerbaDesconto13JaPagoResc() { return GetVerbaClassificacao("7.061.0.2"); }
int TCalculo_FolhaNormal::GetVerbaDiferencaPgto13Sal() { return GetVerbaClassificacao("7.061.1.0"); }
int TCalculo_FolhaNormal::GetVerbaDesconto13MatEmpJaPagoResc() { return GetVerbaClassificacao("7.061.2.0"); }

namespace {

//! The rounding settings of this month and of the previous one, refreshed on every rounding lookup.
struct TArredondamento {
    int tipo = 1, tipoAnt = 1; //!< rounding type of this month and of the previous month
    bool fc = false;           //!< the complementary payroll is rounded
};

TArredondamento LeArredondamento(TCalculo_FolhaNormal &prCalc) {
    TArredondamento a;
    const int emp = prCalc.GetCODEMP();
    if (TEmpCalc *p = Parametros(prCalc.FDAOEMP, emp)) {
        prCalc.FArredondaFN = p->GetArrEmp() != 0;
        prCalc.FArredondaFInt = p->GetArredondaFTInt();
        a.tipo = p->GetTipoArrEmp();
        a.fc = p->GetArredondaFC();
    } else
        prCalc.FArredondaFN = prCalc.FArredondaFInt = false;
    if (TEmpCalc *p = Parametros(prCalc.FDAOEMPMesAnt, emp)) {
        prCalc.FArredondaFNAnt = p->GetArrEmp() != 0;
        prCalc.FArredondaFIntAnt = p->GetArredondaFTInt();
        a.tipoAnt = p->GetTipoArrEmp();
    } else
        prCalc.FArredondaFNAnt = prCalc.FArredondaFIntAnt = false;
    // The interpreter reads this month's parameters of the employee's company: leave them there.
    Parametros(prCalc.FDAOEMP, emp);
    return a;
}

} // namespace

int TCalculo_FolhaNormal::GetVerbaArredProv() {
    const TArredondamento a = LeArredondamento(*this);
    const TTipoCalculoRH t = GetTipoCalculo();
    const bool normal = t == TTipoCalculoRH::tcalcFolhaNormal;
    const bool paraCima = a.tipo == 0 || a.tipo == 1;
    bool usa;
    if (GetContratoIntermitente())
        usa = normal &&
              ((a.tipo == 2 && GetArredondaFolInt(GetCODEMP(), GetCODCOL(), GetCodContrato(), GetDataIniServTI())) ||
               (FArredondaFInt && paraCima));
    else
        usa = (normal && FArredondaFNAnt && a.tipo == 2) || (t == TTipoCalculoRH::tcalcFolhaComplementar && a.fc) ||
              (normal && FArredondaFN && paraCima);
    return usa ? GetVerbaClassificacao("9.001.0.0") : 0;
}

int TCalculo_FolhaNormal::GetVerbaArredDesc() {
    const TArredondamento a = LeArredondamento(*this);
    const TTipoCalculoRH t = GetTipoCalculo();
    const bool normal = t == TTipoCalculoRH::tcalcFolhaNormal;
    const bool paraBaixo = a.tipo == 2 || a.tipo == 3;
    bool usa;
    if (GetContratoIntermitente())
        usa = normal &&
              ((a.tipo == 0 && GetArredondaFolInt(GetCODEMP(), GetCODCOL(), GetCodContrato(), GetDataIniServTI())) ||
               (FArredondaFInt && paraBaixo));
    else
        usa = (normal && FArredondaFNAnt && a.tipoAnt == 0) || (t == TTipoCalculoRH::tcalcFolhaComplementar && a.fc) ||
              (normal && FArredondaFN && paraBaixo);
    return usa ? GetVerbaClassificacao("9.001.1.0") : 0;
}

// --- automatic write-off ------------------------------------------------------------------------------------

std::string TCalculo_FolhaNormal::GetCampoBaixaAutomatica() { return DemitidoNoMes() ? "bdchaveresc" : "BDCHAVEFN"; }

TArrayBaixasCC TCalculo_FolhaNormal::GetArrayListaBaixa() {
    // One entry with the employee's net pay; a payroll split among service takers writes off per taker.
    TIntCalc *interpretador = GetIntCalc();
    return {TBaixaCC{"", 0, interpretador ? interpretador->GetLiquido() : Currency()}};
}

void TCalculo_FolhaNormal::GetSelectParcelamentos(const std::string &prEmp, const std::string &prCol,
                                                  std::string &prSQL, int prRef) {
    prSQL = TQRH_EMP_TPARCELAMENTOSMGR::GetSelectCalculo(prEmp, prCol, prRef);
}

// --- legal tables of the month --------------------------------------------------------------------------------

void TCalculo_FolhaNormal::CreateDaoFactoriesAuxiliar(TComponent *prOwner, const std::string &prCodEmp) {
    TCalculo::CreateDaoFactoriesAuxiliar(prOwner, prCodEmp);
    // A new selection: what was loaded one employee at a time belongs to the last one.
    FMesAntPorColaborador = FBasesAntPorColaborador = FReducoesCarregadas = false;
    FDAOVerbasFNFC_MesAnt.reset();
    FDAOBasesFNFC_MesAnt.reset();
    FReducoesSalario.clear();
    VerificaTabelasLegaisMes();
}

void TCalculo_FolhaNormal::VerificaTabelasLegaisMes() {
    // A HomologNet export or a re-run of the cost sharing does not load the tables.
    if (FHomologaNet || FApenasRateio)
        return;
    const std::string mes = GetReferenciaStr();
    if (FDAOSalMin && FDAOSalMin->GetSalarioMinimo(FReferencia).IsZero())
        throw EDadosInvalidos("Não existe tabela de salário mínimo para a competência " + mes + ".");
    if (FDAOInss && FDAOInss->IsEmpty())
        throw EDadosInvalidos("Não existe tabela de INSS para a competência " + mes + ".");
}

} // namespace folha
