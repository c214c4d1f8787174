// Readings made once per selection of employees: dependants, situations and absences, raises,
// any table the per-employee readers ask for, and the IRRF records of the month.
#include "engine/uCalculo.h"

#include "engine/uConsisteVerbas.h"
#include "engine/uIntCalc.h"
#include "engine/uVerbasNao.h"
#include "foundation/uClasseDependentePensaoFolha.h"
#include "foundation/uClasses_Folha.h"
#include "foundation/uFichaIRRFFolhasDoMes.h"
#include "foundation/uInssFaixasDBMGR.h"
#include "foundation/uIrFaixasDBMGR.h"
#include "foundation/uSalFamDBMGR.h"
#include "foundation/uSalMinDBMGR.h"
#include "foundation/uVerbaGrid.h"
#include "platform/Referencia.h"
#include "platform/StringUtils.h"
#include "platform/jovcomp/uContabilizacao.h"
#include "platform/jovcomp/uDialogs.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "platform/jovcomp/uStatusProcesso.h"
#include "platform/jovconn/uConexao.h"
#include "platform/jovconn/uUtilGlobal.h"
#include "platform/ombrel/uDependentesColMGR.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include <exception>
#include <memory>
#include <utility>

namespace folha {

void TCalculo::SelecionaDependentes(const std::string &prCodEmp, const std::string &prCodCol) {
    std::unique_ptr<TDependentesColMGR> dao(TDependentesColMGR::CreateMgr(nullptr, false));
    dao->SelectCalculo_Ind(prCodEmp, prCodCol, FReferencia);
    FDependentesSelecao.emplace();
    for (dao->First(); !dao->Eof(); dao->Next())
        (*FDependentesSelecao)[{dao->FN("BDCODEMP").AsInteger(), dao->FN("BDCODCOL").AsInteger()}].push_back(
            {Trim(dao->FN("BDDEPIRDPN").AsString()) == "TRUE", Trim(dao->FN("BDSALFAMDPN").AsString()) == "TRUE",
             dao->FN("BDREFIRDPN").AsInteger(), dao->FN("BDREFDPN").AsInteger(),
             tabela::TextoParaBool(dao->FN("BDINVALIDODPN").AsString()), dao->FN("BDDATANASCDPN").AsDateTime(),
             tabela::TextoParaBool(dao->FN("BDPLANOSAUDEDPN").AsString())});
}

std::string TCalculo::CondicaoDaSelecao() const {
    // The conditions name the key's columns unqualified: they go on a derived table over one table.
    std::string where;
    TDAOFactory::AddCondWhere(where, UpperCase(FCondEmpSelecao));
    TDAOFactory::AddCondWhere(where, UpperCase(FCondColSelecao));
    return where;
}

const TQueryResult &TCalculo::LeituraDaSelecao(const std::string &prTabela, const std::string &prColunas,
                                               const std::string &prFiltro, const std::vector<Variant> &prParams,
                                               const std::string &prOrdem) {
    // Every employee of the page asks the same few readings: they are found by what was asked, without
    // building the statement's text again.
    for (const TLeituraSelecao &l : FLeiturasSelecao)
        if (l.tabela == prTabela && l.colunas == prColunas && l.filtro == prFiltro && l.ordem == prOrdem &&
            l.params == prParams)
            return l.linhas;
    const std::string sql = "select " + prColunas + " from (select * from " + prTabela + CondicaoDaSelecao() +
                            ") X where " + prFiltro + " order by BDCODEMP, BDCODCOL" +
                            (prOrdem.empty() ? "" : ", " + prOrdem);
    FLeiturasSelecao.push_back(
        {prTabela, prColunas, prFiltro, prOrdem, prParams, ConexaoAtual()->Query(sql, prParams)});
    return FLeiturasSelecao.back().linhas;
}

std::vector<std::vector<Variant>> TCalculo::LinhasDoColaborador(const TQueryResult &prTodas, int prEmp, int prCol) {
    const auto antes = [](const std::vector<Variant> &l, std::pair<int, int> k) {
        return std::make_pair(int(l[0].AsInteger()), int(l[1].AsInteger())) < k;
    };
    auto it = std::lower_bound(prTodas.rows.begin(), prTodas.rows.end(), std::make_pair(prEmp, prCol), antes);
    std::vector<std::vector<Variant>> linhas;
    for (; it != prTodas.rows.end() && (*it)[0].AsInteger() == prEmp && (*it)[1].AsInteger() == prCol; ++it)
        linhas.push_back(*it);
    return linhas;
}

const TCalculo::TAuxiliaresSelecao &TCalculo::AuxiliaresDaSelecao(int prIni, int prFim) {
    if (FAuxSelecao && FAuxSelecao->Ini <= prIni && FAuxSelecao->Fim >= prFim)
        return *FAuxSelecao;
    if (FAuxSelecao) { // a wider window keeps what the earlier walk read
        prIni = std::min(prIni, FAuxSelecao->Ini);
        prFim = std::max(prFim, FAuxSelecao->Fim);
    }
    const std::string where = CondicaoDaSelecao();
    const Variant ini(TDateTime::FromYYYYMMDD(prIni)), fim(TDateTime::FromYYYYMMDD(prFim));
    TConexao &con = *ConexaoAtual();
    TAuxiliaresSelecao aux;
    aux.Ini = prIni;
    aux.Fim = prFim;
    // Situations touching the window, with their kind's group (a kind not registered is "others") and
    // whether the kind is the extension of a maternity leave or suspends the contract.
    aux.Situacoes = con.Query("select S.BDCODEMP, S.BDCODCOL, S.BDCODSIT, S.BDDATAINISIT, S.BDDATAFIMSIT, "
                              "coalesce(P.BDGRUPOSIT, 11) BDGRUPOSIT, P.BDSALFAMSIT, P.BDVERBADESCONTO, "
                              "coalesce(P.BDPRORROGMATSIT, 'FALSE') BDPRORROGMATSIT, coalesce(P.BDSUSPENSAO, 'FALSE') BDSUSPENSAO "
                              "from (select * from QRH_EMP_TSITCOL" +
                                  where +
                                  ") S left join QRH_BASE_TPREPSIT P on (P.BDCODSIT = S.BDCODSIT) "
                                  "where S.BDDATAINISIT <= ? and (S.BDDATAFIMSIT is null or S.BDDATAFIMSIT >= ?) "
                                  "order by S.BDCODEMP, S.BDCODCOL, S.BDDATAINISIT, S.BDCODSIT",
                              {fim, ini});
    // Whole-day absences of the window (late arrivals and early leaves are hours, not days).
    aux.Faltas = con.Query("select BDCODEMP, BDCODCOL, BDDATAFAL, BDTIPOFAL from (select * from "
                           "QRH_EMP_TFALTAS_ITENS" +
                               where +
                               ") F where BDDATAFAL between ? and ? and BDTIPOFAL in (1, 2) "
                               "order by BDCODEMP, BDCODCOL, BDDATAFAL",
                           {ini, fim});
    FAuxSelecao = std::move(aux);
    return *FAuxSelecao;
}

std::optional<Currency> TCalculo::SalarioVigenteNaSelecao(int prEmp, int prCol) {
    if (!FSalariosSelecao) {
        const std::string where = CondicaoDaSelecao();
        FSalariosSelecao.emplace();
        // Each employee's first row is the raise in effect (the latest effect, the latest of one day).
        for (const auto &r : ConexaoAtual()
                                 ->Query("select H.BDCODEMP, H.BDCODCOL, H.BDSALBASEHAUM from (select * from "
                                         "QRH_EMP_THIST_AUM" +
                                             where +
                                             ") H where H.BDDATAEFEITOHAUM <= ? order by H.BDCODEMP, H.BDCODCOL, "
                                             "H.BDDATAEFEITOHAUM desc, H.BDDATAHAUM desc",
                                         {Variant(UltimoDiaMes(FReferencia))})
                                 .rows)
            FSalariosSelecao->emplace(std::make_pair(int(r[0].AsInteger()), int(r[1].AsInteger())), r[2].AsCurrency());
    }
    const auto it = FSalariosSelecao->find({prEmp, prCol});
    return it == FSalariosSelecao->end() ? std::nullopt : std::optional<Currency>(it->second);
}

namespace {

//! The month's payrolls without an IRRF record the IR of the month reads from their headers: a
//! complementary payroll of the year is taxed with the payment month's normal payrolls and
//! complementaries, the month's payroll (a termination's too) with the complementaries paid before it.
TFolhasDoMesIR FolhasDoMesNaBaseIR(TCalculo &prCalculo) {
    if (prCalculo.GetIsFolhaComplementar())
        return TFolhasDoMesIR::NormaisEComplementares;
    return prCalculo.GetTipoCalculo() == TTipoCalculoRH::tcalcFolhaNormal ? TFolhasDoMesIR::Complementares
                                                                          : TFolhasDoMesIR::Nenhuma;
}

} // namespace

void TCalculo::SelectDaoBasesIrMes(const std::string &prCodEmp, const std::string &prCodCol) {
    if (!FDAOBasesIRMes)
        return;
    const int refIR = GetRefIRRF();
    // Most employees have no IRRF record in the months read nor a payroll header the select reads: one
    // look at the keys says so (the union of the kinds' procedures costs far more), and the set keeps its
    // columns with no rows.
    // The look is made for each employee unless the kind says the selection's reading holds: a run may itself
    // write records (an advance calculated before the payroll).
    const auto codigo = [](const std::string &t) {
        return !t.empty() && t.size() <= 9 &&
                       std::all_of(t.begin(), t.end(), [](unsigned char ch) { return std::isdigit(ch); })
                   ? std::stoi(t)
                   : -1;
    };
    const int emp = codigo(prCodEmp), col = codigo(prCodCol);
    const TFolhasDoMesIR folhas = FolhasDoMesNaBaseIR(*this);
    const auto temLinhas = [&] {
        if (!LinhasIRDoMesNaSelecao() || !LeuSelecao())
            return TemLinhasIRDoMes(emp, col, refIR, FReferencia, folhas);
        const auto chave = std::make_tuple(refIR, FReferencia, int(folhas));
        auto it = FLinhasIRSelecao.find(chave);
        if (it == FLinhasIRSelecao.end())
            it = FLinhasIRSelecao
                     .emplace(chave, ColaboradoresComLinhasIRDoMes(CondicaoDaSelecao(), refIR, FReferencia, folhas))
                     .first;
        return it->second.count({emp, col}) > 0;
    };
    if (emp >= 0 && col >= 0 && FDAOBasesIRMes->FieldCount() > 0 && !temLinhas()) {
        FDAOBasesIRMes->EsvaziaLinhas();
        return;
    }
    SelectCalculoComFolhasDoMes(*FDAOBasesIRMes, prCodEmp, prCodCol, refIR, FReferencia, folhas);
}

} // namespace folha
