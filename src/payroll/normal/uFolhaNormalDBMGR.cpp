#include "payroll/normal/uFolhaNormalDBMGR.h"

#include "engine/uCalculo.h"
#include "engine/uIntCalc.h"
#include "foundation/uClasseDependentePensaoFolha.h"
#include "payroll/normal/uFolhaNormalResultadoMes.h"
#include "payroll/uScriptGravacao.h"
#include "platform/Exceptions.h"
#include "platform/StringUtils.h"
#include "platform/jovcomp/uContabilizacao.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "platform/jovconn/uErroContabilizacao.h"
#include "platform/ombrel/uVerbasCalc.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace folha {

TFolhaNormalMGR::~TFolhaNormalMGR() {
    // The companions are components of this manager and also freed here, before the base.
    delete FVerbasGravacao;
    delete FDAOHist_Detalhe;
    delete FDAODetVerba;
    delete FDAODepPensao;
    delete FDAOParcDet;
    delete FClientDataset;
}

TFolhaNormalMGR *TFolhaNormalMGR::CreateMgr(TComponent *prOwner, bool prCad) {
    return Criar(prOwner, Modulos.Modulo(prCad), prCad ? TPostType::tpFirst0 : TPostType::tpTable);
}

TFolhaNormalMGR *TFolhaNormalMGR::CreateMgrGravacao(TComponent *prOwner) {
    auto *m = Criar(prOwner, consts::dmFolhaEmpresaConsulta, TPostType::tpFirst0, "tbFolhaNormalGravacao");
    m->CriaGravacao();
    return m;
}

void TFolhaNormalMGR::CriaGravacao() {
    SetIndexFieldNames("BDCODEMP;BDCODCOL;BDREFFN");
    FVerbasGravacao = TVerbaFNMGR::CreateMgr(this, true);
    FListaExclusao.Clear();
    FDAOHist_Detalhe = THist_FolhaCompMGR::CreateMgr(this, true);
    FDAODetVerba = TVerbaFNDetalheMGR::CreateMgr(this, true);
    FDAODepPensao = TDepPensaoFNMGR::CreateMgr(this, true);
    FDAOParcDet = TQRHF_EMP_TPARCDETCALCMGR::CreateMgr(this, true);
}

bool TFolhaNormalMGR::Inicializa() {
    TDAOFactory::Inicializa();
    FVerbasGravacao = nullptr;
    FDAOHist_Detalhe = nullptr;
    FDAODetVerba = nullptr;
    FDAODepPensao = nullptr;
    FDAOParcDet = nullptr;
    FCalculo = nullptr;
    FListaExclusao.Clear();
    return true;
}

void TFolhaNormalMGR::PrepareGravacao() {
    FTotaisLote = {};
    CommandText("select * from " + TableName() + " where " + " BDCODEMP is null");
    if (FVerbasGravacao)
        FVerbasGravacao->PrepareGravacao();
    if (FDAOHist_Detalhe)
        FDAOHist_Detalhe->PrepareGravacao();
    if (FDAODetVerba)
        FDAODetVerba->PrepareGravacao();
    if (FDAODepPensao)
        FDAODepPensao->PreparaGravacao();
    if (FDAOParcDet)
        FDAOParcDet->PrepareGravacao();
    FListaExclusao.Clear();
}

namespace {

//! The texts of the deletion of an earlier result, by [replaces the header][averages paid].
//! One statement per employee, prepared once for the whole run, with the values as parameters.
//! The accounting entries of the earlier result go with it, through their links, so that a
//! recalculated month is posted once. The entries are deleted one key at a time from the links:
//! "BDCHAVE in (select ...)" would read the whole ledger for every employee. The eSocial
//! inconformities of the pay statement being replaced go too (their key is "emp.col.ref").
const std::string (&TextosExclusao())[2][2] {
    static const std::string antes =
        "execute block (EMP integer = ?, COL integer = ?, REF integer = ?) as "
        "declare CHAVE integer; begin "
        "for select BDCHAVE from TOL_QRHF_EMP_TCALC_FN where BDCODEMP = :EMP and BDCODCOL = :COL and BDREFFN = :REF "
        "union select BDCHAVE from TOL_QRHF_EMP_TVERBA_FN where BDCODEMP = :EMP and BDCODCOL = :COL and BDREFFN = :REF "
        "union select BDCHAVE from TOL_QRHF_EMP_TFGTS_FN where BDCODEMP = :EMP and BDCODCOL = :COL and BDREFFN = :REF "
        "into :CHAVE do begin "
        "delete from QSUC_EMPRESAS_TLCC where BDCHAVE = :CHAVE; "
        "delete from QSUC_EMPRESAS_TLAN where BDCHAVE = :CHAVE; end "
        "delete from TOL_QRHF_EMP_TCALC_FN where BDCODEMP = :EMP and BDCODCOL = :COL and BDREFFN = :REF; "
        "delete from TOL_QRHF_EMP_TVERBA_FN where BDCODEMP = :EMP and BDCODCOL = :COL and BDREFFN = :REF; "
        "delete from TOL_QRHF_EMP_TFGTS_FN where BDCODEMP = :EMP and BDCODCOL = :COL and BDREFFN = :REF; "
        "delete from QRHF_EMP_TDADOSCALC_BAIXA where BDCODEMP = :EMP and BDCODCOL = :COL and BDREFERENCIA = :REF "
        "and BDTIPOCALC = 6; ";
    static const std::string cabecalho =
        "delete from QRHF_EMP_TFOLHANORMAL where BDCODEMP = :EMP and BDCODCOL = :COL and BDREFFN = :REF; ";
    // A complementary payroll's marker on the month is no payroll: the normal payroll takes its place.
    static const std::string marca = "delete from QRHF_EMP_TFOLHANORMAL where BDCODEMP = :EMP and BDCODCOL = :COL and "
                                     "BDREFFN = :REF and BDTAGFN is not null; ";
    static const std::string depois =
        "delete from QRHF_EMP_TFOLHATOMADOR where BDCODEMP = :EMP and BDCODCOL = :COL and BDREFTOMADOR = :REF; "
        "delete from QRHF_EMP_THIST_FOLHACOMP where BDCODEMP = :EMP and BDCODCOL = :COL and BDREFFC = :REF; ";
    static const std::string medias = "delete from QRHF_EMP_TMEDIASPAGAS where BDCODEMP = :EMP and BDCODCOL = :COL; ";
    static const std::string fim = "execute procedure SP_QRH_EXCLUI_INCONFORMIDADE(:EMP, 'S-1200', 11, :EMP || '.' || "
                                   ":COL || '.' || :REF, :REF, 'SGVERBAS'); end";
    // Without `prSubstitui` the header stays: the new header's insert then fails on its key when another
    // program stored the month meanwhile (also when that one commits while this one waits), and the
    // whole batch, these deletions with it, is undone.
    static const std::string textos[2][2] = {
        {antes + marca + depois + fim, antes + marca + depois + medias + fim},
        {antes + cabecalho + depois + fim, antes + cabecalho + depois + medias + fim}};
    return textos;
}

//! Whether a queued statement is the deletion of an employee's earlier result.
bool EhExclusaoCalculo(const TScriptItem &prItem) {
    if (prItem.params.size() != 3)
        return false;
    for (const auto &linha : TextosExclusao())
        for (const std::string &texto : linha)
            if (prItem.sql == texto)
                return true;
    return false;
}

} // namespace

TListaScript TFolhaNormalMGR::ExclusaoCalculo(int e, int c, int r, bool prSubstitui, bool prMediasPagas) {
    TListaScript lista;
    lista.Add(TextosExclusao()[prSubstitui][prMediasPagas], {Variant(e), Variant(c), Variant(r)});
    return lista;
}

std::set<int> ColaboradoresComResultado(int e, int r, int prDe, int prAte) {
    // Every table the deletion reaches directly (the ledger only through the links), for the month;
    // the averages paid of any month.
    static const std::string sql =
        "select BDCODCOL from QRHF_EMP_TFOLHANORMAL where BDCODEMP = ? and BDCODCOL between ? and ? and BDREFFN = ? "
        "union select BDCODCOL from TOL_QRHF_EMP_TCALC_FN where BDCODEMP = ? and BDCODCOL between ? and ? and "
        "BDREFFN = ? "
        "union select BDCODCOL from TOL_QRHF_EMP_TVERBA_FN where BDCODEMP = ? and BDCODCOL between ? and ? and "
        "BDREFFN = ? "
        "union select BDCODCOL from TOL_QRHF_EMP_TFGTS_FN where BDCODEMP = ? and BDCODCOL between ? and ? and "
        "BDREFFN = ? "
        "union select BDCODCOL from QRHF_EMP_TDADOSCALC_BAIXA where BDCODEMP = ? and BDCODCOL between ? and ? and "
        "BDREFERENCIA = ? and BDTIPOCALC = 6 "
        "union select BDCODCOL from QRHF_EMP_TFOLHATOMADOR where BDCODEMP = ? and BDCODCOL between ? and ? and "
        "BDREFTOMADOR = ? "
        "union select BDCODCOL from QRHF_EMP_THIST_FOLHACOMP where BDCODEMP = ? and BDCODCOL between ? and ? and "
        "BDREFFC = ? "
        "union select BDCODCOL from QRHF_EMP_TMEDIASPAGAS where BDCODEMP = ? and BDCODCOL between ? and ?";
    const Variant emp(e), ref(r), de(prDe), ate(prAte);
    std::vector<Variant> params;
    for (int i = 0; i < 7; ++i)
        params.insert(params.end(), {emp, de, ate, ref});
    params.insert(params.end(), {emp, de, ate});
    TConexao &con = *ConexaoAtual();
    std::set<int> com;
    for (const auto &linha : con.Query(sql, params).rows)
        com.insert(linha[0].AsInteger());
    // The inconformities of the pay statements: their key "emp.col.ref" holds the employee.
    const std::string prefixo = std::to_string(e) + ".", sufixo = "." + std::to_string(r);
    for (const auto &linha : con.Query("select BDCHAVE from QRH_ESOCIAL_INCONFORMIDADES where BDCODEMP = ? and "
                                       "BDEVENTOCURTO = 'S-1200' and BDCHAVE starting with ?",
                                       {emp, Variant(prefixo)})
                                 .rows) {
        const std::string chave = linha[0].AsString();
        if (chave.size() <= prefixo.size() + sufixo.size() ||
            chave.compare(chave.size() - sufixo.size(), sufixo.size(), sufixo) != 0)
            continue;
        const std::string meio = chave.substr(prefixo.size(), chave.size() - prefixo.size() - sufixo.size());
        if (meio.empty() || meio.size() > 9 || meio.find_first_not_of("0123456789") != std::string::npos ||
            (meio.size() > 1 && meio[0] == '0'))
            continue;
        const int col = std::stoi(meio);
        if (col >= prDe && col <= prAte)
            com.insert(col);
    }
    return com;
}

// The deletion of an employee's earlier result is left out when the month holds nothing it would delete.
std::unique_ptr<TListaScript> TFolhaNormalMGR::CommitFolhaNormalScript() {
    auto lista = std::make_unique<TListaScript>();
    // The deletion of an earlier result runs only for the employees the month holds something of: one
    // look per batch (and company and month) instead of a dozen deletions per employee finding nothing.
    std::map<std::pair<int, int>, std::pair<int, int>> faixas; // (company, month) -> first and last employee
    for (const TScriptItem &item : FListaExclusao)
        if (EhExclusaoCalculo(item)) {
            const int e = item.params[0].AsInteger(), c = item.params[1].AsInteger(), r = item.params[2].AsInteger();
            auto [it, novo] = faixas.try_emplace({e, r}, c, c);
            if (!novo)
                it->second = {std::min(it->second.first, c), std::max(it->second.second, c)};
        }
    std::map<std::pair<int, int>, std::set<int>> comResultado;
    for (const auto &[chave, faixa] : faixas)
        comResultado[chave] = ColaboradoresComResultado(chave.first, chave.second, faixa.first, faixa.second);
    for (const TScriptItem &item : FListaExclusao) {
        if (EhExclusaoCalculo(item) &&
            !comResultado[{int(item.params[0].AsInteger()), int(item.params[2].AsInteger())}].count(
                int(item.params[1].AsInteger())))
            continue;
        lista->Add(item.sql, item.params);
    }
    FListaExclusao.Clear();
    AcrescentaInsercoes(*lista, *this, {FVerbasGravacao, FDAOHist_Detalhe, FDAODetVerba, FDAODepPensao, FDAOParcDet});
    return lista;
}

void TFolhaNormalMGR::CommitFolhaNormal() {
    // Deletions and inserts in one transaction: a failure must not leave the old result deleted
    // without the new one written.
    ExecutaScriptGravacao(*CommitFolhaNormalScript(), "gravar a folha normal");
    RollbackFolhaNormal();
}

void TFolhaNormalMGR::RollbackFolhaNormal() {
    FTotaisLote = {};
    if (FVerbasGravacao)
        tabela::Rollback(*FVerbasGravacao);
    if (FDAOHist_Detalhe)
        FDAOHist_Detalhe->RollbackHistorico();
    if (FDAODetVerba)
        FDAODetVerba->RollbackVerbaDetalhe();
    if (FDAODepPensao)
        FDAODepPensao->RollbackDepPensao();
    if (FDAOParcDet)
        FDAOParcDet->RollbackParcelamentoCalculo();
    tabela::Rollback(*this);
}

} // namespace folha
