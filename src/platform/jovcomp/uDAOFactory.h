#pragma once
// The data-access object of the table classes: one in-memory data set of one table (typed columns,
// Variant rows, a cursor, key search, editing) that loads from SQL and writes back as scripts.
#include "platform/TComponent.h"
#include "platform/Variant.h"
#include "platform/jovconn/uConexao.h"

#include <array>
#include <cstdint>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace folha {

class TContabilizacaoMGR;
class TDAOFactory;

enum class TDataBaseType { dtFireBird, dtOracle, dtDB2, dtInterBase, dtSQLServer, dtPostGreeSQL, dtSysBase, dtSapDB };
//! Where posted rows go: the table, an integration, memory only, or a table opened empty ("first 0").
enum class TPostType { tpTable, tpIntegracao, tpMemory, tpFirst0 };
//! How CommandText runs its statement: load rows, execute without rows, open.
enum class TExecuteAs { eaNone, eaExecute, eaOpen };
enum class TDataSetState { dsBrowse, dsInsert, dsEdit };

//! One statement of a script: SQL text, with its values as bound parameters when it has some.
struct TScriptItem {
    std::string sql;
    std::vector<Variant> params;
    //! The statement with its parameters written in as SQL literals (for reading and for the text saver).
    std::string Text() const;
};

//! A list of statements run as one script.
class TListaScript {
public:
    void Add(std::string sql) { items_.push_back({std::move(sql), {}}); }
    void Add(std::string sql, std::vector<Variant> params) { items_.push_back({std::move(sql), std::move(params)}); }
    void AddAll(const TListaScript &other) { items_.insert(items_.end(), other.items_.begin(), other.items_.end()); }
    void AddAll(TListaScript &&other) {
        if (items_.empty())
            items_ = std::move(other.items_);
        else
            items_.insert(items_.end(), std::make_move_iterator(other.items_.begin()),
                          std::make_move_iterator(other.items_.end()));
        other.items_.clear();
    }
    int Count() const { return int(items_.size()); }
    const TScriptItem &operator[](int i) const { return items_.at(size_t(i)); }
    void Clear() { items_.clear(); }
    //! Every statement as text, each ending with ";" on its own line.
    std::string Text() const;
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    std::vector<TScriptItem> items_;
};

//! A column of the current row of a data set. Reads give null when there is no current row.
class TField {
public:
    TField(TDAOFactory *owner, int index) : owner_(owner), index_(index) {}
    const std::string &FieldName() const;
    VarType DataType() const;
    const Variant &Value() const;
    bool IsNull() const { return Value().IsNull(); }
    int AsInteger() const { return Value().AsInteger(); }
    int64_t AsLargeInt() const { return Value().AsInt64(); }
    double AsFloat() const { return Value().AsFloat(); }
    Currency AsCurrency() const { return Value().AsCurrency(); }
    std::string AsString() const { return Value().AsString(); }
    bool AsBoolean() const { return Value().AsBoolean(); }
    TDateTime AsDateTime() const { return Value().AsDateTime(); }
    //! Writes the column of the row being edited or appended (converted to the column's type; a text
    //! longer than its column is cut to the column's size, as a string field does).
    void SetValue(const Variant &v);
    TField &operator=(const Variant &v) {
        SetValue(v);
        return *this;
    }

private:
    TDAOFactory *owner_;
    int index_;
};

class TDAOFactory : public TComponent {
public:
    TDAOFactory(TComponent *owner, std::string data_module, std::string data_set, std::string table,
                TDataBaseType db_type = TDataBaseType::dtFireBird, TPostType post_type = TPostType::tpTable,
                std::string text = "");
    ~TDAOFactory() override;
    std::string ClassName() const override { return "TDAOFactory"; }

    //! Resets the object's own state; managers override it, call the base and answer true.
    virtual bool Inicializa();

    const std::string &DataModule() const { return data_module_; }
    const std::string &DataSetName() const { return data_set_; }
    const std::string &TableName() const { return table_; }
    TPostType PostType() const { return post_type_; }

    // --- statements -------------------------------------------------------------------------
    //! eaNone/eaOpen: a select whose rows replace the data set's; eaExecute: a statement without rows.
    virtual void CommandText(const std::string &sql, TExecuteAs mode = TExecuteAs::eaNone, bool unused = false);
    //! The same with bound parameters ("?") for values that come from users or files.
    void CommandText(const std::string &sql, const std::vector<Variant> &params, TExecuteAs mode = TExecuteAs::eaNone);
    //! Sets the connection's reference month W_ANOMES, read by the month-dependent views.
    void SetCompentencia(int referencia);
    //! Opens the table's structure with no rows (optionally only the columns of a list "A,B").
    void CarregaEstruturaTabela(const std::string &fields = "");
    //! Appends a condition to a where clause: "where" before the first, " and " between, nothing for empty.
    static void AddCondWhere(std::string &where, const std::string &condition);

    // --- cursor -----------------------------------------------------------------------------
    void First();
    void Next();
    void Prior();
    void Last();
    bool Eof() const { return eof_; }
    bool Bof() const { return bof_; }
    bool EOF_() const { return eof_; }
    int RecordCount() const { return int(rows_.size()); }
    bool IsEmpty() const { return rows_.empty(); }
    //! Leaves the set with its columns and no rows (nor pending changes), as a select that found nothing.
    void EsvaziaLinhas();
    //! Runs a select of no rows that opens a set for writing (its columns, no rows). Asked again while the
    //! set still holds the columns that very statement gave, it only empties the rows, as the database
    //! would answer the same: a calculation prepares its write sets for every employee.
    void PreparaVazia(const std::string &sql);
    //! Takes the columns and the current values of another set's rows as rows of its own (as loaded, with
    //! nothing pending), positioned on the first: a copy the caller may edit without touching the other.
    void CloneCursor(const TDAOFactory &prOrigem);
    //! 1-based number of the current row, 0 when there is none.
    int GetRecNo() const;
    void SetRecNo(int recno);
    TDataSetState State() const { return state_; }
    //! Run after each move of the cursor (First, Last, Next, Prior, SetRecNo, a key search that found
    //! its row): a master data set keeps the rows of its details in step through it.
    std::function<void()> AoMoverCursor;

    // --- fields -----------------------------------------------------------------------------
    int FieldCount() const { return int(columns_.size()); }
    const TColumnInfo &FieldDef(int i) const { return columns_.at(size_t(i)); }
    //! Index of a column by name (case-insensitive), -1 when absent.
    int FindField(std::string_view name) const;
    //! The column of the current row; throws when the data set has no such column.
    TField FieldByName(std::string_view name);
    TField FN(std::string_view name) { return FieldByName(name); }
    TField Fields(int index) { return TField(this, index); }
    //! Adds a column to an in-memory data set (before any row).
    void AddFieldDef(const std::string &name, VarType type, int size = 0);
    //! Changes whenever the column list may have changed (each load, each column added): a class that
    //! keeps column positions resolves them again when this differs from the value it resolved them at.
    uint64_t GeracaoColunas() const { return geracao_colunas_; }
    //! Changes whenever a row may have changed, come, gone or moved (each load, edit, post, deletion, sort):
    //! a reader that keeps what it worked out of the rows works it out again when this differs.
    uint64_t GeracaoLinhas() const { return geracao_linhas_; }

    // --- search (columns as "A;B"; values in the same order) --------------------------------
    //! Keeps the rows ordered by these columns (also as rows are posted); "" for load order.
    void SetIndexFieldNames(const std::string &columns);
    const std::string &IndexFieldNames() const { return index_names_; }
    //! Positions on the first row with these values; false (cursor unchanged) when none.
    bool SearchKey(const std::string &columns, const std::vector<Variant> &values, int options = 0, bool flag = false);
    //! Positions on the first row at or after the key in the order of those columns (indexing by them).
    bool SearchNearest(const std::string &columns, const std::vector<Variant> &values);

    // --- editing ----------------------------------------------------------------------------
    void Append();
    void Edit();
    void Post();
    void Delete();
    void Cancel();
    //! Writes the pending changes to the database (or keeps them in memory for tpMemory) and keeps the rows.
    //! Updates and deletes name a row by the table's primary key, which must be among the loaded columns.
    void CommitRetanning();
    //! Drops the pending changes: appended rows leave, edited rows get back their values, deleted ones return.
    void RollBack();
    //! Pending (unwritten) changes exist.
    bool HasPendingChanges() const;
    //! State byte of the object: the Commit/Rollback of a manager act only while it is below 2.
    uint8_t FState = 0;

    //! Insert statements of the rows appended since the set was reopened; with key columns (a list,
    //! or one text "A, B" / "A;B"), each is an "update or insert ... matching" of the row with the same key.
    virtual std::unique_ptr<TListaScript> GetInsertListaScript(const std::vector<std::string> &key_columns = {});

    // --- scripts and transactions ----------------------------------------------------------------
    //! Runs the statements in one transaction (a savepoint inside an open script transaction).
    //! Answers "" on success; otherwise nothing of the script stays and the text names the failing statement.
    static std::string Executa_Script(const TListaScript &statements);
    static std::string Executa_Script(const std::vector<std::string> &statements);
    //! The same, for a script the caller is done with: a batch whose writing waits takes it without a copy.
    static std::string Executa_Script(TListaScript &&statements);
    //! The same in the open transaction, without a savepoint of its own: the caller holds one, and rolling
    //! back to it undoes what ran of the script when the text says it failed.
    static std::string Executa_ScriptSobSavepointDoChamador(const TListaScript &statements);
    //! Brackets a script transaction: statements run until the commit belong to it.
    static void ExecutaScriptTrans_StartTransaction();
    static void ExecutaScriptTrans_Commit();
    static void ExecutaScriptTrans_Rollback();
    static bool ExecutaScriptTrans_Ativa();
    //! While a list is given on this thread, the scripts run inside the script transaction are added to it
    //! instead of being run: a batch's writing then runs later, whole, on a connection of its own, while the
    //! next batch is calculated. nullptr: scripts run again.
    static void AdiaScripts(TListaScript *prDestino);

    //! A new accounting manager (integration kind 200), owned by this object.
    TContabilizacaoMGR *Criar_Contabilizacao(int kind = 200);

    //! The connection this data set uses.
    TConexao &Conexao() const;

    //! Takes rows read elsewhere (part of a wider reading) as if a statement had returned them.
    void CarregaLinhas(std::vector<TColumnInfo> prColunas, std::vector<std::vector<Variant>> prLinhas) {
        LoadResult(TQueryResult{std::move(prColunas), std::move(prLinhas)});
    }

protected:
    friend class TField;
    struct Row;
    Variant &CurrentValue(int index);
    const Variant &ReadValue(int index) const;
    void LoadResult(TQueryResult &&result);
    void ResortRows();
    std::string ErrorPrefix() const;
    void IndexaColunas();

    std::string data_module_, data_set_, table_;
    TDataBaseType db_type_;
    TPostType post_type_;
    std::string text_;

    std::vector<TColumnInfo> columns_;
    //! Column index by upper-case name: FieldByName is asked for every value a calculation reads.
    //! Looked up by the caller's text as it stands (a literal, mostly): no string is built for a lookup.
    struct HashNome {
        using is_transparent = void;
        size_t operator()(std::string_view s) const noexcept {
            size_t h = 1469598103934665603ull; // FNV-1a: column names are short
            for (unsigned char c : s)
                h = (h ^ c) * 1099511628211ull;
            return h;
        }
    };
    std::unordered_map<std::string, int, HashNome, std::equal_to<>> indice_colunas_;
    //! The last lookups by where the caller's text lies (a literal, mostly, asked again and again): one
    //! hit is a pointer and a name compared, against a hash of the name. Cleared with the index.
    struct BuscaRecente {
        const char *texto = nullptr;
        size_t tamanho = 0;
        int coluna = -1;
    };
    mutable std::array<BuscaRecente, 64> buscas_recentes_{};
    //! Column positions of the searches, by the text naming their columns (cleared with the index).
    std::unordered_map<std::string, std::vector<int>> colunas_busca_;
    const std::vector<int> &ColunasDaBusca(const std::string &columns);
    uint64_t geracao_colunas_ = 0;
    uint64_t geracao_linhas_ = 0;
    std::string sql_vazia_;          //!< the last statement PreparaVazia ran
    uint64_t geracao_vazia_ = ~0ull; //!< the column generation it left
    std::vector<std::shared_ptr<Row>> rows_;
    std::vector<std::shared_ptr<Row>> appended_; //!< rows appended since the set was reopened
    std::vector<std::shared_ptr<Row>> deleted_;  //!< deleted rows not yet written
    std::vector<int> index_columns_;
    std::string index_names_;
    int cursor_ = -1;
    bool eof_ = true, bof_ = true;
    TDataSetState state_ = TDataSetState::dsBrowse;
    std::shared_ptr<Row> editing_; //!< the row being appended or edited
    std::vector<Variant> edit_backup_;
};

//! A data set without a table of its own, for free queries.
class TSQLMGR : public TDAOFactory {
public:
    explicit TSQLMGR(TComponent *owner);
    std::string ClassName() const override { return "TSQLMGR"; }
    static TSQLMGR *CreateMgr(TComponent *owner);
    //! A query object from the process pool; hand it back with devolveSQLMgr_Pool, also on failure.
    static TSQLMGR *getSQLMgr_do_Pool();
    static void devolveSQLMgr_Pool(TSQLMGR *mgr);
    //! Borrows from the pool for one scope and returns it whatever happens.
    class Emprestimo {
    public:
        Emprestimo() : mgr_(getSQLMgr_do_Pool()) {}
        ~Emprestimo() { devolveSQLMgr_Pool(mgr_); }
        TSQLMGR *operator->() const { return mgr_; }
        TSQLMGR &operator*() const { return *mgr_; }

    private:
        TSQLMGR *mgr_;
    };
    //! Objects lent and not yet returned (for tests of the pool).
    static int PoolEmprestados();
    //! Whether entries of the company are locked for the screen on the date, respectively in the month
    //! YYYYMM (uBloqueioLancamento); the two last arguments are kept for the callers' shape.
    static bool TemBloqueioContabil_E_Lancamentos(int prCodEmp, TDateTime prData, const std::string &prFormulario,
                                                  int prTipo, int prAux);
    static bool TemBloqueioContabil_E_Lancamentos(int prCodEmp, int prReferencia, const std::string &prFormulario,
                                                  int prTipo, int prAux);
};

//! SQL literal of a value: NULL, a number with a point, a quoted text, a quoted MM/DD/YYYY date.
std::string SqlLiteral(const Variant &v);

//! Calls prFaz(set) with the cursor on each row of one company and employee (columns BDCODEMP and
//! BDCODCOL; a set without them has none), and gives the cursor back. A set kept in that order
//! (SetIndexFieldNames "BDCODEMP;BDCODCOL...") is reached by a binary search and left after the
//! employee's last row; a set in another order is walked whole.
template <class F> void ParaCadaLinhaDoColaborador(TDAOFactory *prDados, int prEmp, int prCol, F &&prFaz) {
    if (!prDados || prDados->IsEmpty() || prDados->FindField("BDCODEMP") < 0 || prDados->FindField("BDCODCOL") < 0)
        return;
    const int posicao = prDados->GetRecNo();
    const bool ordenado = prDados->IndexFieldNames().rfind("BDCODEMP;BDCODCOL", 0) == 0;
    bool tem = true;
    if (ordenado)
        tem = prDados->SearchKey("BDCODEMP;BDCODCOL", {Variant(prEmp), Variant(prCol)});
    else
        prDados->First();
    for (; tem && !prDados->Eof(); prDados->Next()) {
        if (prDados->FN("BDCODEMP").AsInteger() == prEmp && prDados->FN("BDCODCOL").AsInteger() == prCol)
            prFaz(*prDados);
        else if (ordenado)
            break;
    }
    if (posicao > 0)
        prDados->SetRecNo(posicao);
}

} // namespace folha
