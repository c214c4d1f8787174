// Averages of the normal payroll, the previous month's values and the daily salary base.
#include "payroll/normal/uCalculo_FolhaNormal.h"

#include "engine/uIntCalc.h"
#include "engine/uMedias.h"
#include "engine/uVerbaFNDBMGR.h"
#include "platform/Referencia.h"
#include "platform/StringUtils.h"
#include "platform/jovconn/uConexao.h"

#include <memory>
#include <set>

namespace folha {

namespace {

std::string S(int n) { return std::to_string(n); }

//! The conditions of one employee, as the selections take them.
std::string CondEmpresa(int prEmp) { return "BDCODEMP = " + S(prEmp); }
std::string CondColaborador(int prCol) { return "BDCODCOL = " + S(prCol); }

//! The list "a,b,c" of a set of codes.
std::string Lista(const std::set<int> &prCodigos) {
    std::string r;
    for (int c : prCodigos)
        r += (r.empty() ? "" : ",") + S(c);
    return r;
}

//! The employees of one company as pairs "(BDCODEMP = e and BDCODCOL = c or ...)": Firebird reaches
//! the key's index with both columns only from pairs of equalities; beside an "in" list of employees
//! it reads every row of the company in the months asked.
std::string Pares(int prEmp, const std::set<int> &prCodigos) {
    std::string r;
    for (int c : prCodigos)
        r += std::string(r.empty() ? "(" : " or ") + "BDCODEMP = " + S(prEmp) + " and BDCODCOL = " + S(c);
    return r + ")";
}

//! Positions on the first row of the employee; false when the data set has none.
bool PosicionaColaborador(TDAOFactory *prDAO, int prEmp, int prCol) {
    return prDAO && !prDAO->IsEmpty() && prDAO->SearchKey("BDCODEMP;BDCODCOL", {Variant(prEmp), Variant(prCol)});
}

bool MesmoColaborador(TDAOFactory &prDAO, int prEmp, int prCol) {
    return !prDAO.Eof() && prDAO.FN("BDCODEMP").AsInteger() == prEmp && prDAO.FN("BDCODCOL").AsInteger() == prCol;
}

} // namespace

// --- averages ---------------------------------------------------------------------------------------------------

void TCalculo_FolhaNormal::Select_Calc_Medias_Resc(const std::string &prEmp, const std::string &prCol, int prRef) {
    std::string w;
    if (!Trim(prEmp).empty())
        w = StringReplace(UpperCase(prEmp), "BDCODEMP", "RESC.BDCODEMP");
    if (!Trim(prCol).empty())
        w += (w.empty() ? "" : " and ") + StringReplace(UpperCase(prCol), "BDCODCOL", "RESC.BDCODCOL");
    if (prRef != 0)
        w += (w.empty() ? "" : " and ") + std::string("((RESC.BDREFRESCISAO = ") + S(prRef) +
             ") or (RESC.BDREFPROJECAOAVISO = " + S(prRef) + ")) ";
    if (!F_DAOAuxiliar)
        F_DAOAuxiliar.reset(TSQLMGR::CreateMgr(nullptr));
    // A termination preview averages as the termination will: its request stands in for the termination,
    // under the termination's column names, so the employee's history of variable pay is loaded too.
    const std::string rescisoes =
        GetTipoRescisao() == 1
            ? "(select BDCODEMP, BDCODCOL, BDDIASAVISOINDPREV as BDDIASINDENIZADOS, BDDIASAVISOTRABPREV as "
              "BDDIASTRABALHADOS, BDDATANOTIFPREV as BDDATANOTIF, BDPROJECAOAVISOPREV as BDPROJECAOAVISO, "
              "BDDATARESCISAOPREV as BDDATARESCISAO, BDREFRESCISAOPREV as BDREFRESCISAO, BDREFPROJECAOAVISOPREV "
              "as BDREFPROJECAOAVISO from QRH_EMP_TRESCISAO_PREVIA)"
            : "QRH_EMP_TRESCISAO";
    F_DAOAuxiliar->CommandText(
        "select RESC.BDCODEMP, RESC.BDCODCOL, RESC.BDDIASINDENIZADOS, RESC.BDDIASTRABALHADOS, RESC.BDDATANOTIF, "
        "RESC.BDPROJECAOAVISO, RESC.BDDATARESCISAO, COL.BDDATAADMCOL from " +
        rescisoes + " RESC, QRH_EMP_TCOLCON COL where RESC.BDCODEMP = COL.BDCODEMP and RESC.BDCODCOL = COL.BDCODCOL " +
        (w.empty() ? std::string() : " and " + w) + " order by COL.BDDATAADMCOL, RESC.BDCODEMP, RESC.BDCODCOL ");
}

void TCalculo_FolhaNormal::Select_Calc_Medias_Sit(const std::string &prEmp, const std::string &prCol, int prRef) {
    if (!F_DAOAuxiliar)
        F_DAOAuxiliar.reset(TSQLMGR::CreateMgr(nullptr));
    F_DAOAuxiliar->CommandText(
        "select SIT.BDCODEMP, SIT.BDCODCOL, SIT.BDDATAINISIT, COL.BDDATAADMCOL from qrh_sp_dados_situacao(" +
        SqlLiteral(Variant(prEmp)) + ", " + SqlLiteral(Variant(prCol)) + "," +
        SqlLiteral(Variant(PrimeiroDiaMes(prRef))) + "," + SqlLiteral(Variant(UltimoDiaMes(prRef))) + ") SIT, " +
        "QRH_EMP_TCOLCON" + " COL " + "where SIT.BDCODEMP = COL.BDCODEMP and SIT.BDCODCOL = COL.BDCODCOL " +
        "order by COL.BDDATAADMCOL, SIT.BDCODEMP, SIT.BDCODCOL, SIT.BDDATAINISIT ");
}

bool TCalculo_FolhaNormal::SelectPeriodoMedias(const std::string &prCodEmp, const std::string &prCodCol,
                                               const TParCalculo &prFiltro, TDateTime &prDataFim,
                                               TDateTime &prDataIni) {
    std::set<int> empresas, colaboradores;
    TDateTime inicio;
    FColSituacaoMes.clear();

    // With a cost-centre filter only the employees of those cost centres enter the history.
    std::unique_ptr<TSQLMGR> centros;
    if (!prFiltro.wCentrodeCusto.empty()) {
        centros.reset(TSQLMGR::CreateMgr(nullptr));
        centros->CommandText("select * from QRHF_SP_TPREPFN_REF(" + S(FReferencia) + ", " +
                             (prCodEmp.empty() ? "null" : SqlLiteral(Variant("COLCON." + prCodEmp))) + ", " +
                             (prCodCol.empty() ? "null" : SqlLiteral(Variant("COLCON." + prCodCol))) + ", " +
                             "null, null) " + "where " + prFiltro.wCentrodeCusto);
    }
    auto considera = [&](int emp, int col, TDateTime desde) {
        empresas.insert(emp);
        if (!centros || PosicionaColaborador(centros.get(), emp, col))
            colaboradores.insert(col);
        if (!desde.IsNull() && (inicio.IsNull() || desde < inicio))
            inicio = desde;
    };

    Select_Calc_Medias_Resc(prCodEmp, prCodCol, FReferencia);
    for (F_DAOAuxiliar->First(); !F_DAOAuxiliar->Eof(); F_DAOAuxiliar->Next())
        considera(F_DAOAuxiliar->FN("BDCODEMP").AsInteger(), F_DAOAuxiliar->FN("BDCODCOL").AsInteger(),
                  F_DAOAuxiliar->FN("BDDATAADMCOL").AsDateTime());
    Select_Calc_Medias_Sit(prCodEmp, prCodCol, FReferencia);
    for (F_DAOAuxiliar->First(); !F_DAOAuxiliar->Eof(); F_DAOAuxiliar->Next()) {
        const int emp = F_DAOAuxiliar->FN("BDCODEMP").AsInteger(), col = F_DAOAuxiliar->FN("BDCODCOL").AsInteger();
        FColSituacaoMes.insert({emp, col});
        considera(emp, col, F_DAOAuxiliar->FN("BDDATAADMCOL").AsDateTime());
    }
    // Vacation of the reference enters here too once the vacation records of the month are kept.

    const TDateTime treze = PrimeiroDiaMes(IncReferencia(FReferencia, -13));
    if (inicio.IsNull() || treze < inicio)
        inicio = treze;

    FCondEmpMedias = empresas.empty() ? "BDCODEMP = 0" : "BDCODEMP in (" + Lista(empresas) + ")";
    if (colaboradores.empty())
        FCondColMedias = "BDCODCOL = 0";
    else if (empresas.size() == 1 && colaboradores.size() <= 500) {
        // The pairs name the company: a condition of its own beside them would lead to its index.
        FCondColMedias = Pares(*empresas.begin(), colaboradores);
        FCondEmpMedias.clear();
    } else if (colaboradores.size() < 1000)
        FCondColMedias = "BDCODCOL in (" + Lista(colaboradores) + ")";
    else
        FCondColMedias = prCodCol;
    prDataIni = inicio;
    prDataFim = UltimoDiaMes(FReferencia);
    const bool precisa = !empresas.empty() && !colaboradores.empty();

    if (FMedias && !Eof())
        FMedias->FRefRescisao = DemitidoNoMes() || ProjecaoAvisoNoMes() ? GetDataRescisao().Referencia() : 0;
    // The base would load the history for the whole selection: it is loaded here for the employees
    // that need it, and the base is told that nothing is left to load.
    if (precisa && FMedias)
        FMedias->SelectCalcMedias(FCondEmpMedias, FCondColMedias, FReferencia, prDataFim, prDataIni);
    return false;
}

void TCalculo_FolhaNormal::CalculaMedias(TVerbasCalc *&prVerbas) {
    TCalculo::CalculaMedias(prVerbas);
    if (!FMedias)
        return;
    TTiposCalculoPeriodo tipos;
    if (FColSituacaoMes.count({GetCODEMP(), GetCODCOL()}))
        tipos.Include(TTipoCalculoPeriodo::tcpSituacao);
    if (DemitidoNoMes() || ProjecaoAvisoNoMes()) {
        if (GetContratoIntermitente())
            tipos.Include(TTipoCalculoPeriodo::tcpAvisoPrevio);
        else
            tipos = tipos + TTiposCalculoPeriodo{
                                TTipoCalculoPeriodo::tcpFeriasProp_Resc, TTipoCalculoPeriodo::tcpFeriasVenc_Resc,
                                TTipoCalculoPeriodo::tcpFeriasDobro_Resc, TTipoCalculoPeriodo::tcpAvisoPrevio,
                                TTipoCalculoPeriodo::tcpDecimoTerc_Resc};
        const TDateTime rescisao = GetDataRescisao();
        FMedias->SetDataRescisao(rescisao);
        FMedias->FRefRescisao = rescisao.Referencia();
    }
    // A vacation complement due in the month averages the proportional vacation of its periods.
    if (TIntCalc *interpretador = GetIntCalc();
        !GetContratoIntermitente() && interpretador && interpretador->GetTemComplementoFerias()) {
        CarregaPeriodosFerias();
        if (FLstPerAquisFer && FLstPerAquisFer->Count() > 0)
            tipos.Include(TTipoCalculoPeriodo::tcpFeriasProp);
    }
    if (tipos.Empty())
        return;
    FMedias->Calcula(tipos);
    if (TIntCalc *interpretador = GetIntCalc())
        interpretador->FBaseHEParaMedias = Currency();
}

// --- previous month -------------------------------------------------------------------------------------------

void TCalculo_FolhaNormal::Select_Verbas_Mes_Anterior(const std::string &prEmp, const std::string &prCol, int prRef) {
    if (!FDAOVerbasFNFC_MesAnt)
        FDAOVerbasFNFC_MesAnt.reset(TVerbaFNMGR::CreateMgr2(nullptr));
    FMesAntPorColaborador = false;
    FDAOVerbasFNFC_MesAnt->Select_Verbas_Mes_Anterior(prEmp, prCol, prRef, Eof() ? TDateTime() : GetDataIniServTI());
    // Each employee's rows are looked up for every item the rounding and the overflow read: by a binary
    // search on the employee, not a scan of the page (the rows come in that order already, and keep theirs).
    FDAOVerbasFNFC_MesAnt->SetIndexFieldNames("BDCODEMP;BDCODCOL");
}

TVerbaFNMGR *TCalculo_FolhaNormal::VerbasMesAnterior() {
    if (Eof())
        return FDAOVerbasFNFC_MesAnt.get();
    const std::pair<int, int> col{GetCODEMP(), GetCODCOL()};
    if (!FDAOVerbasFNFC_MesAnt || (FMesAntPorColaborador && FMesAntColaborador != col)) {
        // The run's context did not load the selection's previous month: load the employee's.
        Select_Verbas_Mes_Anterior(CondEmpresa(col.first), CondColaborador(col.second), IncReferencia(FReferencia, -1));
        FMesAntPorColaborador = true;
        FMesAntColaborador = col;
    }
    return FDAOVerbasFNFC_MesAnt.get();
}

TVerbaFNMGR *TCalculo_FolhaNormal::BasesMesAnterior() {
    if (Eof())
        return FDAOBasesFNFC_MesAnt.get();
    const std::pair<int, int> col{GetCODEMP(), GetCODCOL()};
    if (!FDAOBasesFNFC_MesAnt || (FBasesAntPorColaborador && FBasesAntColaborador != col)) {
        FBasesAntPorColaborador = true;
        FBasesAntColaborador = col;
        if (!FDAOBasesFNFC_MesAnt)
            FDAOBasesFNFC_MesAnt.reset(TVerbaFNMGR::CreateMgr(nullptr));
        FDAOBasesFNFC_MesAnt->Select_Bases_Mes_Anterior(CondEmpresa(col.first), CondColaborador(col.second),
                                                        IncReferencia(FReferencia, -1));
    }
    return FDAOBasesFNFC_MesAnt.get();
}

TVerbaCalc *TCalculo_FolhaNormal::GetVerbaMesAnt(int prVerba, int prTipoFolha) {
    auto verba = std::make_unique<TVerbaCalc>(0, FDAOVerbaEmp ? FDAOVerbaEmp->GetDadosVerba(prVerba) : nullptr);
    TVerbaFNMGR *d = VerbasMesAnterior();
    const int emp = GetCODEMP(), col = GetCODCOL();
    if (!PosicionaColaborador(d, emp, col))
        return verba.release();
    const bool intermitente = GetContratoIntermitente();
    const TDateTime inicioServ = GetDataIniServTI();
    bool achou = false;
    TDateTime inicioAchado;
    for (; MesmoColaborador(*d, emp, col); d->Next()) {
        if (d->FN("BDCODVER").AsInteger() != prVerba)
            continue;
        if (prTipoFolha != 9999 && d->FN("BDTIPO").AsInteger() != prTipoFolha)
            continue;
        const Currency ref = d->FN("BDREFVFN_MAX").AsCurrency(), aux = d->FN("BDREFAUXVFN_MAX").AsCurrency(),
                       valor = d->FN("BDVALVFN").AsCurrency();
        if (intermitente) {
            // The latest earlier convocation of another contract gives the amounts, not a sum.
            const TDateTime inicio = d->FN("BDDATAINISERVTI").AsDateTime();
            if (inicio > inicioServ || d->FN("BDCODCONTTI").AsInteger() == GetCodContrato())
                continue;
            if (achou && inicio < inicioAchado)
                continue;
            verba->wRef = ref, verba->wRefAux = aux, verba->wValor = valor;
            inicioAchado = inicio;
        } else {
            verba->wRef += ref, verba->wRefAux += aux, verba->wValor += valor;
        }
        achou = true;
    }
    if (achou)
        verba->wVerba = prVerba;
    return verba.release();
}

namespace {
Currency SomaBases(TVerbaFNMGR *prBases, int prEmp, int prCol, std::initializer_list<const char *> prColunas) {
    Currency total;
    if (!PosicionaColaborador(prBases, prEmp, prCol))
        return total;
    for (; MesmoColaborador(*prBases, prEmp, prCol); prBases->Next())
        for (const char *c : prColunas)
            total += prBases->FN(c).AsCurrency();
    return total;
}
} // namespace

Currency TCalculo_FolhaNormal::GetBaseFGTSMesAnterior() {
    return SomaBases(BasesMesAnterior(), GetCODEMP(), GetCODCOL(), {"BDBFGTS", "BDBFGTS13FN"});
}
Currency TCalculo_FolhaNormal::GetValorFGTSMesAnterior() {
    return SomaBases(BasesMesAnterior(), GetCODEMP(), GetCODCOL(), {"BDFGTS", "BDFGTSFEFOL", "BDFGTS13"});
}
Currency TCalculo_FolhaNormal::GetValorFGTSMesAnteriorFN() {
    return SomaBases(BasesMesAnterior(), GetCODEMP(), GetCODCOL(), {"BDFGTS"});
}
Currency TCalculo_FolhaNormal::GetValorFGTSMesAnteriorFE() {
    return SomaBases(BasesMesAnterior(), GetCODEMP(), GetCODCOL(), {"BDFGTSFEFOL"});
}
Currency TCalculo_FolhaNormal::GetValorFGTSMesAnterior13() {
    return SomaBases(BasesMesAnterior(), GetCODEMP(), GetCODCOL(), {"BDFGTS13"});
}

TDateTime TCalculo_FolhaNormal::RetornaDataVincFN(int prCodEmp, int prCodCol, int prCODACCONV, int prRefVincFN) {
    if (prRefVincFN == 0)
        return TDateTime();
    TConexao &con = *ConexaoAtual();
    const auto resc = con.Query("select BDREFRESCISAO, BDDATAPAGRESCISAO from QRH_EMP_TRESCISAO where BDCODEMP = ? "
                                "and BDCODCOL = ?",
                                {Variant(prCodEmp), Variant(prCodCol)});
    if (!resc.rows.empty() && resc.rows.front().at(0).AsInteger() == prRefVincFN)
        return resc.rows.front().at(1).AsDateTime();
    std::string sql = "select * from SP_QRHF_PAGAMENTO_FN(" + SqlLiteral(Variant(CondEmpresa(prCodEmp))) + ", " +
                      SqlLiteral(Variant(CondColaborador(prCodCol))) + ", " + S(prRefVincFN);
    sql += prCODACCONV > 0 ? ", " + S(prCODACCONV) + ")" : ")";
    const auto r = con.Query(sql);
    return r.rows.empty() ? TDateTime() : r.rows.front().at(2).AsDateTime();
}

// --- daily salary base ----------------------------------------------------------------------------------------

Currency TCalculo_FolhaNormal::GetSalBaseDiaFolha_HoristaEsp(bool prVerificaReducao) {
    // A re-run of the split keeps the salary the payroll was stored with, whatever the contract says now
    // (shares stored per taker keep none: the contract's then).
    if (FApenasRateio && !FSalApenasRateio.IsZero())
        return FSalApenasRateio;
    const Currency base = TCalculo::GetSalBaseDiaFolha_HoristaEsp(prVerificaReducao);
    const TTipoCalculoRH t = GetTipoCalculo();
    if (GetClasse() == 3 || GetTipoColaborador() != 0 || !prVerificaReducao ||
        (t != TTipoCalculoRH::tcalcFolhaNormal && t != TTipoCalculoRH::tcalcFolhaComplementar))
        return base;
    if (!FReducoesCarregadas) {
        // The latest agreement of each employee (rows in start order: the last one stays).
        for (const auto &row : ConexaoAtual()
                                   ->Query("select BDCODEMP, BDCODCOL, BDDATAFIMREDSAL, BDPERCREDSAL from "
                                           "QRH_EMP_TREDUCAOCOL order by BDCODEMP, BDCODCOL, BDDATAINIREDSAL")
                                   .rows)
            FReducoesSalario[{row.at(0).AsInteger(), row.at(1).AsInteger()}] = {row.at(2).AsDateTime(),
                                                                                row.at(3).AsCurrency()};
        FReducoesCarregadas = true;
    }
    const auto it = FReducoesSalario.find({GetCODEMP(), GetCODCOL()});
    if (it == FReducoesSalario.end())
        return base;
    const auto &[fim, percentual] = it->second;
    if (!fim.IsNull() && fim < UltimoDiaMes(FReferencia))
        return base;
    return base - base * percentual / Currency::FromUnits(100);
}

} // namespace folha
