#include "platform/jovcomp/uDAOFactoryInterno.h"

#include "platform/Exceptions.h"
#include "platform/StringUtils.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <mutex>
#include <set>

namespace folha {

namespace dao_detail {

int Compare(const Variant &a, const Variant &b) {
    if (a.IsNull() || b.IsNull())
        return a.IsNull() == b.IsNull() ? 0 : (a.IsNull() ? -1 : 1);
    VarType ta = a.Type(), tb = b.Type();
    if (ta == VarType::Text || tb == VarType::Text) {
        std::string sa = a.AsString(), sb = b.AsString();
        return sa < sb ? -1 : sa > sb ? 1 : 0;
    }
    if (ta == VarType::Integer && tb == VarType::Integer) {
        auto x = *a.Get<int64_t>(), y = *b.Get<int64_t>();
        return x < y ? -1 : x > y ? 1 : 0;
    }
    if (ta != VarType::Real && tb != VarType::Real && ta != VarType::Date && tb != VarType::Date) {
        // Integers, amounts and Booleans weighed exactly in ten-thousandths: 128 bits hold any integer so
        // scaled, where a conversion to an amount would wrap past about 922 trillion.
        auto scaled = [](const Variant &v) -> __int128 {
            if (auto m = v.Get<Currency>())
                return m->Raw();
            return static_cast<__int128>(v.AsInt64()) * Currency::Scale;
        };
        __int128 x = scaled(a), y = scaled(b);
        return x < y ? -1 : x > y ? 1 : 0;
    }
    double x = a.AsFloat(), y = b.AsFloat();
    return x < y ? -1 : x > y ? 1 : 0;
}

//! A value converted to the type of the column that will hold it.
Variant ToColumnType(const Variant &v, VarType type) {
    if (v.IsNull() || v.Type() == type)
        return v;
    switch (type) {
    case VarType::Integer: return Variant(v.AsInt64());
    case VarType::Money: return Variant(v.AsCurrency());
    case VarType::Real: return Variant(v.AsFloat());
    case VarType::Text: return Variant(v.AsString());
    case VarType::Date: return Variant(v.AsDateTime());
    case VarType::Boolean: return Variant(v.AsBoolean());
    case VarType::Null: return v;
    }
    return v;
}

//! A search key converted to the type of its column, except an integer for a money column: the
//! comparison weighs the two exactly, so an integer past the amounts finds no row instead of failing.
Variant KeyOfColumnType(const Variant &v, VarType type) {
    if (type == VarType::Money && v.Type() == VarType::Integer)
        return v;
    return ToColumnType(v, type);
}

std::vector<std::string> SplitColumns(const std::string &columns) {
    std::vector<std::string> out;
    for (auto &part : SplitString(columns, ';')) {
        for (auto &p : SplitString(part, ',')) {
            std::string t = Trim(p);
            if (!t.empty())
                out.push_back(t);
        }
    }
    return out;
}

//! Characters of a UTF-8 text (not bytes).
size_t CountCharacters(const std::string &s) {
    size_t chars = 0;
    for (char c : s)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            ++chars;
    return chars;
}

// The script transaction brackets the thread's connection (each thread of a parallel run has its own).
thread_local int g_script_depth = 0;
thread_local bool g_script_own = false; //!< the script transaction was started by the bracket (not found open)
thread_local int g_savepoint_seq = 0;
thread_local TListaScript *g_adiados = nullptr; //!< where the script transaction's statements go instead of running

std::mutex g_pk_mutex;
std::map<std::string, std::vector<std::string>> g_pk_cache;

} // namespace dao_detail

using namespace dao_detail;

// ---------------------------------------------------------------------------------------------
std::string SqlLiteral(const Variant &v) {
    switch (v.Type()) {
    case VarType::Null: return "NULL";
    case VarType::Boolean: return *v.Get<bool>() ? "TRUE" : "FALSE";
    case VarType::Integer: return std::to_string(*v.Get<int64_t>());
    case VarType::Money: return v.Get<Currency>()->ToString(4);
    case VarType::Real: return v.AsString();
    case VarType::Text: return QuotedStr(*v.Get<std::string>());
    case VarType::Date: {
        // A time of day goes in as 'MM/DD/YYYY HH:MM:SS.FFFF', in Firebird's own 1/10000 s.
        double d = v.Get<TDateTime>()->Days();
        double day = std::floor(d);
        long long ticks = std::llround((d - day) * 864000000.0);
        if (ticks >= 864000000) {
            day += 1;
            ticks -= 864000000;
        }
        std::string date = SqlDate(TDateTime(day));
        if (ticks == 0)
            return date;
        char time[32];
        std::snprintf(time, sizeof time, " %02lld:%02lld:%02lld.%04lld'", ticks / 36000000, ticks / 600000 % 60,
                      ticks / 10000 % 60, ticks % 10000);
        return date.substr(0, date.size() - 1) + time;
    }
    }
    return "NULL";
}

std::string TScriptItem::Text() const {
    if (params.empty())
        return sql;
    // A "?" inside a quoted text or a quoted name is not a parameter; doubled quotes toggle twice.
    std::string out;
    size_t p = 0;
    char quote = 0;
    for (char c : sql) {
        if (c == '\'' || c == '"')
            quote = quote == 0 ? c : quote == c ? 0 : quote;
        if (c == '?' && quote == 0 && p < params.size())
            out += SqlLiteral(params[p++]);
        else
            out += c;
    }
    return out;
}

std::string TListaScript::Text() const {
    std::string out;
    for (const auto &item : items_)
        out += item.Text() + ";\n";
    return out;
}

// ---------------------------------------------------------------------------------------------
const std::string &TField::FieldName() const { return owner_->columns_.at(size_t(index_)).name; }
VarType TField::DataType() const { return owner_->columns_.at(size_t(index_)).type; }
const Variant &TField::Value() const { return owner_->ReadValue(index_); }
void TField::SetValue(const Variant &v) {
    Variant value = ToColumnType(v, DataType());
    // A text longer than its column is refused here, naming the column, rather than cut without a word
    // (nothing typed by a clerk is lost) or refused later by the database for the whole commit.
    const TColumnInfo &column = owner_->columns_.at(size_t(index_));
    if (column.type == VarType::Text && column.size > 0 && !value.IsNull() &&
        value.Get<std::string>()->size() > size_t(column.size)) {
        size_t chars = CountCharacters(*value.Get<std::string>());
        if (chars > size_t(column.size))
            throw EDadosInvalidos(owner_->ErrorPrefix() + ": o texto de " + column.name + " tem " +
                                  std::to_string(chars) + " caracteres; a coluna aceita " +
                                  std::to_string(column.size) + ".");
    }
    owner_->CurrentValue(index_) = std::move(value);
}

// ---------------------------------------------------------------------------------------------
TDAOFactory::TDAOFactory(TComponent *owner, std::string data_module, std::string data_set, std::string table,
                         TDataBaseType db_type, TPostType post_type, std::string text)
    : TComponent(owner), data_module_(std::move(data_module)), data_set_(std::move(data_set)),
      table_(std::move(table)), db_type_(db_type), post_type_(post_type), text_(std::move(text)) {
    Name = data_set_;
}

TDAOFactory::~TDAOFactory() = default;

bool TDAOFactory::Inicializa() { return true; }

TConexao &TDAOFactory::Conexao() const { return *ConexaoAtual(); }

std::string TDAOFactory::ErrorPrefix() const { return data_set_.empty() ? table_ : data_set_; }

void TDAOFactory::CommandText(const std::string &sql, TExecuteAs mode, bool) {
    CommandText(sql, std::vector<Variant>{}, mode);
}

void TDAOFactory::CommandText(const std::string &sql, const std::vector<Variant> &params, TExecuteAs mode) {
    if (Trim(sql).empty())
        throw EDadosInvalidos(ErrorPrefix() + ": comando SQL vazio");
    if (mode == TExecuteAs::eaExecute) {
        Conexao().Execute(sql, params);
        return;
    }
    LoadResult(Conexao().Query(sql, params));
}

void TDAOFactory::SetCompentencia(int referencia) { Conexao().SetContext("W_ANOMES", Variant(referencia)); }

void TDAOFactory::CarregaEstruturaTabela(const std::string &fields) {
    if (table_.empty())
        throw EInternalError(ErrorPrefix() + ": data set sem tabela");
    CommandText("select first 0 " + (Trim(fields).empty() ? std::string("*") : fields) + " from " + table_);
}

void TDAOFactory::AddCondWhere(std::string &where, const std::string &condition) {
    if (Trim(condition).empty())
        return;
    where += Trim(where).empty() ? " where " + condition : " and " + condition;
}

void TDAOFactory::LoadResult(TQueryResult &&result) {
    ++geracao_linhas_;
    // A set read again by the same statement (an employee after another) keeps its column index.
    const auto mesma = [](const TColumnInfo &a, const TColumnInfo &b) {
        return a.name == b.name && a.type == b.type && a.size == b.size && a.scale == b.scale;
    };
    if (!std::equal(columns_.begin(), columns_.end(), result.columns.begin(), result.columns.end(), mesma)) {
        columns_ = std::move(result.columns);
        IndexaColunas();
        ++geracao_colunas_;
    }
    rows_.clear();
    rows_.reserve(result.rows.size());
    for (auto &values : result.rows) {
        auto row = std::make_shared<Row>();
        row->values = std::move(values);
        rows_.push_back(std::move(row));
    }
    appended_.clear();
    deleted_.clear();
    editing_.reset();
    state_ = TDataSetState::dsBrowse;
    if (!index_names_.empty())
        SetIndexFieldNames(index_names_);
    First();
}

// --- cursor -----------------------------------------------------------------------------------
void TDAOFactory::First() {
    if (state_ != TDataSetState::dsBrowse)
        Post();
    cursor_ = rows_.empty() ? -1 : 0;
    eof_ = rows_.empty();
    bof_ = true;
    if (AoMoverCursor)
        AoMoverCursor();
}

void TDAOFactory::Last() {
    if (state_ != TDataSetState::dsBrowse)
        Post();
    cursor_ = int(rows_.size()) - 1;
    eof_ = rows_.empty();
    bof_ = rows_.empty();
    if (AoMoverCursor)
        AoMoverCursor();
}

void TDAOFactory::Next() {
    if (state_ != TDataSetState::dsBrowse)
        Post();
    bof_ = rows_.empty();
    if (cursor_ + 1 < int(rows_.size()))
        ++cursor_;
    else
        eof_ = true;
    if (AoMoverCursor)
        AoMoverCursor();
}

void TDAOFactory::Prior() {
    if (state_ != TDataSetState::dsBrowse)
        Post();
    eof_ = false;
    if (cursor_ > 0)
        --cursor_;
    else
        bof_ = true;
    if (rows_.empty())
        eof_ = true;
    if (AoMoverCursor)
        AoMoverCursor();
}

int TDAOFactory::GetRecNo() const { return cursor_ < 0 ? 0 : cursor_ + 1; }

void TDAOFactory::SetRecNo(int recno) {
    if (state_ != TDataSetState::dsBrowse)
        Post();
    if (recno < 1 || recno > int(rows_.size()))
        return;
    cursor_ = recno - 1;
    eof_ = bof_ = false;
    if (AoMoverCursor)
        AoMoverCursor();
}

void TDAOFactory::EsvaziaLinhas() {
    ++geracao_linhas_;
    rows_.clear();
    appended_.clear();
    deleted_.clear();
    editing_.reset();
    edit_backup_.clear();
    state_ = TDataSetState::dsBrowse;
    First();
}

void TDAOFactory::PreparaVazia(const std::string &sql) {
    if (!columns_.empty() && geracao_colunas_ == geracao_vazia_ && sql == sql_vazia_) {
        EsvaziaLinhas();
        return;
    }
    CommandText(sql);
    sql_vazia_ = sql;
    geracao_vazia_ = geracao_colunas_;
}

void TDAOFactory::CloneCursor(const TDAOFactory &prOrigem) {
    if (&prOrigem == this)
        return;
    ++geracao_linhas_;
    columns_ = prOrigem.columns_;
    IndexaColunas();
    ++geracao_colunas_;
    rows_.clear();
    rows_.reserve(prOrigem.rows_.size());
    for (const auto &linha : prOrigem.rows_) {
        auto copia = std::make_shared<Row>();
        copia->values = linha->values;
        rows_.push_back(std::move(copia));
    }
    appended_.clear();
    deleted_.clear();
    editing_.reset();
    edit_backup_.clear();
    state_ = TDataSetState::dsBrowse;
    if (!index_names_.empty())
        SetIndexFieldNames(index_names_);
    First();
}

// --- fields -----------------------------------------------------------------------------------
int TDAOFactory::FindField(std::string_view name) const {
    // A recent lookup of the same text answers when the column it found still bears that very name
    // (the first column of a name is the one found, and the index keeps it).
    BuscaRecente &recente = buscas_recentes_[(reinterpret_cast<uintptr_t>(name.data()) >> 3) % buscas_recentes_.size()];
    if (recente.texto == name.data() && recente.tamanho == name.size() && recente.coluna >= 0 &&
        size_t(recente.coluna) < columns_.size() && columns_[size_t(recente.coluna)].name == name)
        return recente.coluna;
    // Callers mostly spell the column as it is indexed (upper case): that lookup needs no copy.
    auto it = indice_colunas_.find(name);
    if (it == indice_colunas_.end())
        it = indice_colunas_.find(UpperCase(std::string(name)));
    if (it == indice_colunas_.end())
        return -1;
    recente = {name.data(), name.size(), it->second};
    return it->second;
}

void TDAOFactory::IndexaColunas() {
    indice_colunas_.clear();
    colunas_busca_.clear();
    buscas_recentes_.fill({});
    // The first of two columns with one name wins, as a search from the first column would find it.
    for (size_t i = 0; i < columns_.size(); ++i)
        indice_colunas_.emplace(UpperCase(columns_[i].name), int(i));
}

TField TDAOFactory::FieldByName(std::string_view name) {
    int i = FindField(name);
    if (i < 0)
        throw EDadosInvalidos(ErrorPrefix() + ": Field '" + std::string(name) + "' not found");
    return TField(this, i);
}

void TDAOFactory::AddFieldDef(const std::string &name, VarType type, int size) {
    if (!rows_.empty())
        throw EInternalError(ErrorPrefix() + ": coluna " + name + " criada depois das linhas");
    if (FindField(name) >= 0)
        return;
    columns_.push_back({name, type, size, type == VarType::Money ? 4 : 0});
    indice_colunas_.emplace(UpperCase(name), int(columns_.size()) - 1);
    ++geracao_colunas_;
}

const Variant &TDAOFactory::ReadValue(int index) const {
    static const Variant null_value;
    if (editing_)
        return editing_->values.at(size_t(index));
    if (cursor_ < 0 || cursor_ >= int(rows_.size()))
        return null_value;
    return rows_[size_t(cursor_)]->values.at(size_t(index));
}

Variant &TDAOFactory::CurrentValue(int index) {
    ++geracao_linhas_;
    if (state_ == TDataSetState::dsBrowse)
        throw EDadosInvalidos(ErrorPrefix() + ": Dataset not in edit or insert mode");
    return editing_->values.at(size_t(index));
}

// --- search -------------------------------------------------------------------------------------
void TDAOFactory::SetIndexFieldNames(const std::string &columns) {
    index_names_ = columns;
    index_columns_.clear();
    for (const auto &c : SplitColumns(columns)) {
        int i = FindField(c);
        if (i < 0 && !columns_.empty())
            throw EDadosInvalidos(ErrorPrefix() + ": Field '" + c + "' not found");
        if (i >= 0)
            index_columns_.push_back(i);
    }
    ResortRows();
}

void TDAOFactory::ResortRows() {
    ++geracao_linhas_;
    if (index_columns_.empty())
        return;
    std::shared_ptr<Row> current = cursor_ >= 0 && cursor_ < int(rows_.size()) ? rows_[size_t(cursor_)] : nullptr;
    std::stable_sort(rows_.begin(), rows_.end(), [&](const auto &a, const auto &b) {
        for (int c : index_columns_) {
            int r = Compare(a->values[size_t(c)], b->values[size_t(c)]);
            if (r != 0)
                return r < 0;
        }
        return false;
    });
    if (current)
        cursor_ = int(std::find(rows_.begin(), rows_.end(), current) - rows_.begin());
}

const std::vector<int> &TDAOFactory::ColunasDaBusca(const std::string &columns) {
    // A search names its columns as text, the same text for every row it looks for.
    auto it = colunas_busca_.find(columns);
    if (it != colunas_busca_.end())
        return it->second;
    std::vector<int> cols;
    for (const auto &n : SplitColumns(columns)) {
        int i = FindField(n);
        if (i < 0)
            throw EDadosInvalidos(ErrorPrefix() + ": Field '" + n + "' not found");
        cols.push_back(i);
    }
    return colunas_busca_.emplace(columns, std::move(cols)).first->second;
}

bool TDAOFactory::SearchKey(const std::string &columns, const std::vector<Variant> &values, int, bool) {
    if (state_ != TDataSetState::dsBrowse)
        Post();
    const std::vector<int> &todas = ColunasDaBusca(columns);
    const std::vector<int> cols(todas.begin(), todas.begin() + std::min(todas.size(), values.size()));
    std::vector<Variant> keys;
    for (size_t k = 0; k < cols.size(); ++k)
        keys.push_back(KeyOfColumnType(values[k], columns_[size_t(cols[k])].type));
    auto matches = [&](const Row &row) {
        for (size_t k = 0; k < cols.size(); ++k)
            if (Compare(row.values[size_t(cols[k])], keys[k]) != 0)
                return false;
        return true;
    };
    // The rows are kept in the index's order: those equal on the leading columns the search shares with
    // the index are together, and a binary search finds where they start. Within them (within all the
    // rows when nothing is shared) the first match is looked for in order, the one a scan of the whole
    // set would find.
    size_t comuns = 0;
    while (comuns < cols.size() && comuns < index_columns_.size() && cols[comuns] == index_columns_[comuns])
        ++comuns;
    auto it = rows_.begin();
    if (comuns > 0)
        it = std::lower_bound(rows_.begin(), rows_.end(), keys, [&](const auto &row, const auto &key) {
            for (size_t k = 0; k < comuns; ++k) {
                int r = Compare(row->values[size_t(cols[k])], key[k]);
                if (r != 0)
                    return r < 0;
            }
            return false;
        });
    const auto noTrecho = [&](const Row &row) {
        for (size_t k = 0; k < comuns; ++k)
            if (Compare(row.values[size_t(cols[k])], keys[k]) != 0)
                return false;
        return true;
    };
    for (; it != rows_.end() && noTrecho(**it); ++it)
        if (matches(**it)) {
            cursor_ = int(it - rows_.begin());
            eof_ = bof_ = false;
            if (AoMoverCursor)
                AoMoverCursor();
            return true;
        }
    return false;
}

bool TDAOFactory::SearchNearest(const std::string &columns, const std::vector<Variant> &values) {
    if (state_ != TDataSetState::dsBrowse)
        Post();
    const std::vector<int> cols = ColunasDaBusca(columns);
    bool indexed = cols.size() <= index_columns_.size() && std::equal(cols.begin(), cols.end(), index_columns_.begin());
    if (!indexed)
        SetIndexFieldNames(columns);
    std::vector<Variant> keys;
    for (size_t k = 0; k < cols.size() && k < values.size(); ++k)
        keys.push_back(KeyOfColumnType(values[k], columns_[size_t(cols[k])].type));
    auto it = std::lower_bound(rows_.begin(), rows_.end(), keys, [&](const auto &row, const auto &key) {
        for (size_t k = 0; k < key.size(); ++k) {
            int r = Compare(row->values[size_t(cols[k])], key[k]);
            if (r != 0)
                return r < 0;
        }
        return false;
    });
    if (it == rows_.end()) {
        cursor_ = int(rows_.size()) - 1;
        eof_ = true;
        return false;
    }
    cursor_ = int(it - rows_.begin());
    eof_ = bof_ = false;
    return true;
}

// ---------------------------------------------------------------------------------------------
namespace dao_detail {
std::mutex g_pool_mutex;
std::vector<std::unique_ptr<TSQLMGR>> g_pool_free;
std::set<TSQLMGR *> g_pool_lent; //!< lent and not yet returned
} // namespace dao_detail

TSQLMGR::TSQLMGR(TComponent *owner) : TDAOFactory(owner, "dmJOVConsulta", "TBSQL", "") {}

TSQLMGR *TSQLMGR::CreateMgr(TComponent *owner) {
    auto *m = new TSQLMGR(owner);
    m->Inicializa();
    return m;
}

TSQLMGR *TSQLMGR::getSQLMgr_do_Pool() {
    std::lock_guard lock(g_pool_mutex);
    TSQLMGR *m;
    if (g_pool_free.empty()) {
        m = CreateMgr(nullptr);
    } else {
        m = g_pool_free.back().release();
        g_pool_free.pop_back();
    }
    g_pool_lent.insert(m);
    return m;
}

void TSQLMGR::devolveSQLMgr_Pool(TSQLMGR *mgr) {
    {
        // Only what the pool lent comes back, once: an object returned twice, or owned elsewhere,
        // would otherwise be handed to two users or freed twice.
        std::lock_guard lock(g_pool_mutex);
        if (!mgr || g_pool_lent.erase(mgr) == 0)
            return;
    }
    mgr->Cancel();
    mgr->LoadResult(TQueryResult{});
    mgr->SetIndexFieldNames("");
    mgr->FState = 0;
    std::lock_guard lock(g_pool_mutex);
    g_pool_free.emplace_back(mgr);
}

int TSQLMGR::PoolEmprestados() {
    std::lock_guard lock(g_pool_mutex);
    return int(g_pool_lent.size());
}

} // namespace folha
