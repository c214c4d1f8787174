#include "import/webhr/uDAOImportacaoZubra.h"

#include "platform/Exceptions.h"
#include "platform/StringUtils.h"
#include "platform/jovconn/uConexao.h"

#include <map>
#include <mutex>

namespace folha {

TDAOImportacaoZubra::TDAOImportacaoZubra(TComponent *prOwner, const std::string &prClasse, const std::string &prTabela)
    : TDAOFactory(prOwner, "", "tb" + prClasse, prTabela, TDataBaseType::dtFireBird, TPostType::tpMemory),
      FClasse(prClasse) {}

void TDAOImportacaoZubra::SetListaCamposChaveIntegracao(const std::string &prCampos) {
    FChave.clear();
    for (const std::string &c : SplitString(prCampos, ','))
        if (!Trim(c).empty())
            FChave.push_back(UpperCase(Trim(c)));
}

void TDAOImportacaoZubra::CarregaEstruturaImportacao(const std::string &prExtras) {
    // A star beside other columns must name its table in Firebird.
    CommandText("select first 0 " + TableName() + ".*" + prExtras + " from " + TableName());
}

std::string TDAOImportacaoZubra::GetValueManualCampo(const std::string &prCampo, int prValor, void *) const {
    return "AUTO:" + UpperCase(prCampo) + ":" + std::to_string(prValor);
}

namespace {
std::mutex g_mutex;
std::map<std::string, std::vector<std::string>> g_colunas, g_chaves, g_obrigatorias;
} // namespace

std::vector<std::string> TDAOImportacaoZubra::ColunasFisicas(const std::string &prTabela) {
    const std::string t = UpperCase(prTabela);
    const std::string chave = ConexaoAtual()->Database() + "|" + t;
    {
        std::lock_guard<std::mutex> l(g_mutex);
        if (auto it = g_colunas.find(chave); it != g_colunas.end())
            return it->second;
    }
    std::vector<std::string> r;
    const TQueryResult q = ConexaoAtual()->Query(
        "select trim(f.RDB$FIELD_NAME) from RDB$RELATION_FIELDS f join RDB$RELATIONS r on r.RDB$RELATION_NAME = "
        "f.RDB$RELATION_NAME join RDB$FIELDS d on d.RDB$FIELD_NAME = f.RDB$FIELD_SOURCE where f.RDB$RELATION_NAME = ? "
        "and r.RDB$VIEW_BLR is null and d.RDB$COMPUTED_BLR is null order by f.RDB$FIELD_POSITION",
        {Variant(t)});
    for (const auto &row : q.rows)
        r.push_back(row[0].AsString());
    std::lock_guard<std::mutex> l(g_mutex);
    g_colunas[chave] = r;
    return r;
}

std::vector<std::string> TDAOImportacaoZubra::ChavePrimaria(const std::string &prTabela) {
    const std::string t = UpperCase(prTabela);
    const std::string chave = ConexaoAtual()->Database() + "|" + t;
    {
        std::lock_guard<std::mutex> l(g_mutex);
        if (auto it = g_chaves.find(chave); it != g_chaves.end())
            return it->second;
    }
    std::vector<std::string> r;
    const TQueryResult q = ConexaoAtual()->Query(
        "select trim(s.RDB$FIELD_NAME) from RDB$RELATION_CONSTRAINTS c join RDB$INDEX_SEGMENTS s on s.RDB$INDEX_NAME "
        "= c.RDB$INDEX_NAME where c.RDB$RELATION_NAME = ? and c.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' order by "
        "s.RDB$FIELD_POSITION",
        {Variant(t)});
    for (const auto &row : q.rows)
        r.push_back(row[0].AsString());
    std::lock_guard<std::mutex> l(g_mutex);
    g_chaves[chave] = r;
    return r;
}

std::vector<std::string> TDAOImportacaoZubra::ColunasObrigatorias(const std::string &prTabela) {
    const std::string t = UpperCase(prTabela);
    const std::string chave = ConexaoAtual()->Database() + "|" + t;
    {
        std::lock_guard<std::mutex> l(g_mutex);
        if (auto it = g_obrigatorias.find(chave); it != g_obrigatorias.end())
            return it->second;
    }
    std::vector<std::string> r;
    const TQueryResult q = ConexaoAtual()->Query(
        "select trim(f.RDB$FIELD_NAME) from RDB$RELATION_FIELDS f join RDB$FIELDS d on d.RDB$FIELD_NAME = "
        "f.RDB$FIELD_SOURCE where f.RDB$RELATION_NAME = ? and coalesce(f.RDB$NULL_FLAG, d.RDB$NULL_FLAG, 0) = 1 and "
        "f.RDB$DEFAULT_SOURCE is null and d.RDB$DEFAULT_SOURCE is null order by f.RDB$FIELD_POSITION",
        {Variant(t)});
    for (const auto &row : q.rows)
        r.push_back(row[0].AsString());
    std::lock_guard<std::mutex> l(g_mutex);
    g_obrigatorias[chave] = r;
    return r;
}

std::unique_ptr<TListaScript> TDAOImportacaoZubra::GetInsertListaScript(const std::vector<std::string> &) {
    Post();
    auto script = std::make_unique<TListaScript>();
    if (IsEmpty())
        return script;
    // Only the table's own columns are written; the virtual ones of the import stay in memory.
    std::vector<std::string> colunas;
    std::vector<int> indices;
    for (const std::string &c : ColunasFisicas(TableName()))
        if (const int i = FindField(c); i >= 0) {
            colunas.push_back(c);
            indices.push_back(i);
        }
    if (colunas.empty())
        return script; // a view: its rows come from the tables it reads
    std::vector<std::string> chave = FChave.empty() ? ChavePrimaria(TableName()) : FChave;
    std::string cols, marks;
    for (const std::string &c : colunas) {
        cols += (cols.empty() ? "" : ", ") + c;
        marks += marks.empty() ? "?" : ", ?";
    }
    std::string matching;
    for (const std::string &k : chave)
        if (FindField(k) >= 0)
            matching += (matching.empty() ? "" : ", ") + k;
    const std::string sql = matching.empty() ? "insert into " + TableName() + " (" + cols + ") values (" + marks + ")"
                                             : "update or insert into " + TableName() + " (" + cols + ") values (" +
                                                   marks + ") matching (" + matching + ")";
    // The group rows the review shows per company and competence come from no record: they are not written.
    const int arquivo = FindField("BDCODARQ");
    for (First(); !Eof(); Next()) {
        if (arquivo >= 0 && Fields(arquivo).IsNull())
            continue;
        std::vector<Variant> valores;
        valores.reserve(colunas.size());
        for (size_t k = 0; k < colunas.size(); ++k) {
            bool usar = false;
            Variant v;
            if (OnGetAlteraValorCampoManualmente)
                v = OnGetAlteraValorCampoManualmente(*this, colunas[k], usar);
            valores.push_back(usar ? v : Fields(indices[k]).Value());
        }
        script->Add(sql, std::move(valores));
    }
    return script;
}

} // namespace folha
