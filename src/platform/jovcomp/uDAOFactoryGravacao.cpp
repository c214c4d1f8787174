// The data set's editing, the writing of its changes (commit, rollback, insert scripts) and the script
// transaction.
#include "platform/jovcomp/uDAOFactoryInterno.h"

#include "platform/Exceptions.h"
#include "platform/StringUtils.h"
#include "platform/jovcomp/uContabilizacao.h"

#include <algorithm>
#include <string>
#include <vector>

namespace folha {

using namespace dao_detail;

// --- editing ------------------------------------------------------------------------------------
void TDAOFactory::Append() {
    // The new row lives only in editing_ until Post puts it into rows_, so RecordCount and the
    // cursor do not change here. A row still being edited or appended is posted first, which lets
    // a caller append several rows in sequence without calling Post between them.
    ++geracao_linhas_;
    if (state_ != TDataSetState::dsBrowse)
        Post();
    if (columns_.empty())
        throw EDadosInvalidos(ErrorPrefix() + ": o data set não foi aberto");
    editing_ = std::make_shared<Row>();
    editing_->values.resize(columns_.size());
    editing_->status = Row::Status::Inserted;
    state_ = TDataSetState::dsInsert;
}

// A second Edit, or an Edit during an append, changes nothing, so the backup taken by the first
// call survives.
void TDAOFactory::Edit() {
    if (state_ != TDataSetState::dsBrowse)
        return;
    ++geracao_linhas_;
    if (cursor_ < 0 || cursor_ >= int(rows_.size()))
        throw EDadosInvalidos(ErrorPrefix() + ": não há registro para editar");
    // editing_ shares the row object with rows_ rather than copying it. The backup is therefore
    // what Cancel restores from, and what Post compares with to find out whether anything changed.
    editing_ = rows_[size_t(cursor_)];
    edit_backup_ = editing_->values;
    state_ = TDataSetState::dsEdit;
}

void TDAOFactory::Post() {
    if (state_ == TDataSetState::dsBrowse)
        return;
    ++geracao_linhas_;
    auto row = editing_;
    bool inserting = state_ == TDataSetState::dsInsert;
    // An appended row always needs a place in rows_. An edited row needs a new one only if an
    // index column changed: with an index on A, changing B leaves the row and the cursor where
    // they are.
    bool moves = inserting;
    if (!inserting) {
        for (int c : index_columns_)
            moves = moves || row->values[size_t(c)] != edit_backup_[size_t(c)];
        // The values before the edit are kept only on the first change of a loaded row. Later
        // edits find it Modified and leave original alone, so it still holds what the database
        // has; an Inserted row stays Inserted and needs no original.
        if (row->status == Row::Status::Loaded && row->values != edit_backup_) {
            row->original = edit_backup_;
            row->status = Row::Status::Modified;
        }
    }
    editing_.reset();
    edit_backup_.clear();
    state_ = TDataSetState::dsBrowse;
    eof_ = bof_ = false;
    if (inserting)
        appended_.push_back(row);
    if (!moves)
        return;
    // The row goes after its equals in the index order (at the end without an index): one search,
    // not a sort of the whole set for every row posted.
    auto pos = rows_.end();
    if (!inserting) {
        pos = std::find(rows_.begin(), rows_.end(), row);
        if (index_columns_.empty() || pos == rows_.end())
            return;
        // The row comes out before the search because its new key may break the order upper_bound
        // relies on. The local pointer keeps it alive meanwhile.
        rows_.erase(pos);
    }
    // With index values 1, 2, 2, 3, a posted 2 lands at position 3, after both equals, and the
    // cursor follows it there.
    if (!index_columns_.empty())
        pos = std::upper_bound(rows_.begin(), rows_.end(), row, [&](const auto &a, const auto &b) {
            for (int c : index_columns_) {
                int r = Compare(a->values[size_t(c)], b->values[size_t(c)]);
                if (r != 0)
                    return r < 0;
            }
            return false;
        });
    auto at = rows_.insert(pos, row);
    cursor_ = int(at - rows_.begin());
}

void TDAOFactory::Cancel() {
    ++geracao_linhas_;
    // An edited row is already in rows_ and must get its values back; an appended one is in no
    // list yet, so dropping editing_ is enough.
    if (state_ == TDataSetState::dsEdit)
        editing_->values = edit_backup_;
    editing_.reset();
    edit_backup_.clear();
    state_ = TDataSetState::dsBrowse;
}

// During an append this only abandons the new row. During an edit the old values are restored
// first, and then the row under the cursor is deleted.
void TDAOFactory::Delete() {
    ++geracao_linhas_;
    if (state_ == TDataSetState::dsInsert) {
        Cancel();
        return;
    }
    Cancel();
    if (cursor_ < 0 || cursor_ >= int(rows_.size()))
        throw EDadosInvalidos(ErrorPrefix() + ": não há registro para excluir");
    auto row = rows_[size_t(cursor_)];
    // appended_ may still hold this row, and the mark makes GetInsertListaScript skip it. A row
    // never written needs no delete statement, so only the others go to deleted_.
    row->deleted = true;
    if (row->status != Row::Status::Inserted)
        deleted_.push_back(row);
    rows_.erase(rows_.begin() + cursor_);
    // The cursor stays on the row that followed the deleted one, or steps back if that was the
    // last: deleting position 2 of three rows leaves 1, and deleting the sole row leaves -1.
    if (cursor_ >= int(rows_.size()))
        cursor_ = int(rows_.size()) - 1;
    eof_ = rows_.empty();
    bof_ = rows_.empty();
}

// An open edit or append counts as pending even if no value has changed yet. An appended row that
// was deleted before being written leaves nothing pending.
bool TDAOFactory::HasPendingChanges() const {
    if (!deleted_.empty() || state_ != TDataSetState::dsBrowse)
        return true;
    return std::any_of(rows_.begin(), rows_.end(), [](const auto &r) { return r->status != Row::Status::Loaded; });
}

// Builds one script with the deletes first, then the inserts and updates in row order, and runs it
// as a whole. Deleting first lets a new row reuse the key of a deleted one. A memory set skips the
// writing and only has its rows marked as loaded.
void TDAOFactory::CommitRetanning() {
    Post();
    if (post_type_ != TPostType::tpMemory) {
        if (table_.empty())
            throw EInternalError(ErrorPrefix() + ": data set sem tabela não grava");
        std::vector<std::string> key;
        {
            // The key is read from the database once per database and table, then served from the
            // shared cache. It is copied out so that the lock ends with this block and is not held
            // while the script runs.
            std::lock_guard lock(g_pk_mutex);
            std::string name = Conexao().Database() + "|" + UpperCase(table_);
            auto it = g_pk_cache.find(name);
            if (it == g_pk_cache.end())
                it = g_pk_cache.emplace(name, Conexao().PrimaryKey(table_)).first;
            key = it->second;
        }
        // The where clause names a row by its key, or by every loaded value when the table has none.
        // A set loaded without its key cannot name its rows: better refuse than touch other rows.
        auto where = [&](const std::vector<Variant> &values, std::vector<Variant> &params) {
            for (const auto &k : key)
                if (FindField(k) < 0)
                    throw EDadosInvalidos(ErrorPrefix() + ": a coluna " + k + " da chave de " + table_ +
                                          " não foi carregada; as alterações não foram gravadas");
            std::string w;
            for (size_t i = 0; i < columns_.size(); ++i) {
                bool in_key = key.empty() || std::any_of(key.begin(), key.end(),
                                                         [&](const auto &k) { return SameText(k, columns_[i].name); });
                if (!in_key)
                    continue;
                w += w.empty() ? " where " : " and ";
                // In SQL "= null" matches no row, so a null becomes "is null" and binds nothing.
                // Key columns A and B with values 1 and null give " where A = ? and B is null"
                // with the single parameter 1.
                if (values[i].IsNull())
                    w += columns_[i].name + " is null";
                else {
                    w += columns_[i].name + " = ?";
                    params.push_back(values[i]);
                }
            }
            return w;
        };
        TListaScript script;
        for (const auto &row : deleted_) {
            std::vector<Variant> params;
            // A row changed before its deletion is still stored with its original values, so those
            // must name it. The clause is built in a statement of its own because it fills params,
            // which the next line moves away.
            std::string w = where(row->status == Row::Status::Modified ? row->original : row->values, params);
            script.Add("delete from " + table_ + w, std::move(params));
        }
        std::string cols, marks;
        for (const auto &c : columns_) {
            cols += (cols.empty() ? "" : ", ") + c.name;
            marks += marks.empty() ? "?" : ", ?";
        }
        for (const auto &row : rows_) {
            if (row->status == Row::Status::Inserted) {
                script.Add("insert into " + table_ + " (" + cols + ") values (" + marks + ")", row->values);
            } else if (row->status == Row::Status::Modified) {
                // Only the columns that differ from the original are set. Their values enter
                // params before those of the where clause, matching the order of the question
                // marks in the statement.
                std::string set;
                std::vector<Variant> params;
                for (size_t i = 0; i < columns_.size(); ++i) {
                    if (row->values[i] == row->original[i])
                        continue;
                    set += (set.empty() ? "" : ", ") + columns_[i].name + " = ?";
                    params.push_back(row->values[i]);
                }
                if (set.empty())
                    continue; // edited back to the values it was loaded with
                std::string w = where(row->original, params);
                script.Add("update " + table_ + " set " + set + w, std::move(params));
            }
        }
        // A failure throws before any status is reset, so the changes stay pending for another
        // commit or a RollBack. While scripts are deferred, an empty answer means the statements
        // were queued, not yet run.
        std::string error = Executa_Script(script);
        if (!error.empty())
            throw EDatabaseError(ErrorPrefix() + ": " + error);
    }
    // appended_ is left as it is, so GetInsertListaScript still lists these rows after the commit.
    for (auto &row : rows_) {
        row->status = Row::Status::Loaded;
        row->original.clear();
    }
    deleted_.clear();
}

// Restores the state of the last load or commit. Cancel comes first so that a half-made edit is
// undone before rows are sorted into kept and dropped ones.
void TDAOFactory::RollBack() {
    ++geracao_linhas_;
    Cancel();
    std::vector<std::shared_ptr<Row>> kept;
    for (auto &row : rows_) {
        if (row->status == Row::Status::Inserted)
            continue;
        if (row->status == Row::Status::Modified) {
            row->values = row->original;
            row->original.clear();
            row->status = Row::Status::Loaded;
        }
        kept.push_back(row);
    }
    // Deleted rows rejoin at the end of the list whatever their former place, which is why
    // ResortRows runs before the cursor goes to the first row.
    for (auto &row : deleted_) {
        if (row->status == Row::Status::Modified) {
            row->values = row->original;
            row->status = Row::Status::Loaded;
        }
        row->deleted = false;
        kept.push_back(row);
    }
    // Rows already committed have status Loaded and stay in this list; only those never written
    // leave it.
    appended_.erase(std::remove_if(appended_.begin(), appended_.end(),
                                   [](const auto &r) { return r->status == Row::Status::Inserted; }),
                    appended_.end());
    deleted_.clear();
    rows_ = std::move(kept);
    ResortRows();
    First();
}

// Posts an open edit first so that its row is included. Row statuses and appended_ are not
// touched: a second call gives the same rows again, and a later CommitRetanning still writes them.
std::unique_ptr<TListaScript> TDAOFactory::GetInsertListaScript(const std::vector<std::string> &key_columns) {
    Post();
    // Key columns come as a list or as one text "A, B" / "A;B".
    std::vector<std::string> keys;
    for (const auto &k : key_columns)
        for (auto &c : SplitColumns(k)) {
            // Names are checked before the test for appended rows, so a wrong key column throws
            // even when there is nothing to insert. A set with no columns skips the check.
            if (!columns_.empty() && FindField(c) < 0)
                throw EDadosInvalidos(ErrorPrefix() + ": Field '" + c + "' not found");
            keys.push_back(c);
        }
    auto script = std::make_unique<TListaScript>();
    if (appended_.empty())
        return script;
    // A text blob goes in as a text the database turns into the blob: three calls of the client less
    // per blob (create, write, close). A text longer than a text parameter holds goes in as a blob.
    constexpr size_t kTextoParametro = 8191; // characters of the widest UTF-8 VARCHAR (bytes, to be sure)
    std::string cols;
    std::vector<size_t> blobs;
    for (size_t i = 0; i < columns_.size(); ++i) {
        cols += (cols.empty() ? "" : ", ") + columns_[i].name;
        if (columns_[i].blob)
            blobs.push_back(i);
    }
    // For table T with columns A and B, B a blob and A the key, the text form is "update or insert
    // into T (A, B) values (?, cast(? as varchar(8191))) matching (A)".
    const auto comando = [&](bool prTextoNoBlob) {
        std::string marks;
        for (const auto &c : columns_)
            marks +=
                std::string(marks.empty() ? "" : ", ") + (c.blob && prTextoNoBlob ? "cast(? as varchar(8191))" : "?");
        if (keys.empty())
            return "insert into " + table_ + " (" + cols + ") values (" + marks + ")";
        std::string matching;
        for (const auto &k : keys)
            matching += (matching.empty() ? "" : ", ") + k;
        return "update or insert into " + table_ + " (" + cols + ") values (" + marks + ") matching (" + matching + ")";
    };
    // Both forms are built once, and each row below picks one. Without blob columns they are the
    // same text.
    const std::string sql = comando(!blobs.empty()), sqlBlob = blobs.empty() ? sql : comando(false);
    for (const auto &row : appended_) {
        if (row->deleted)
            continue;
        // One text over the limit sends the whole row through the plain form, since a statement
        // casts all its blob columns or none. Nulls and values that are not text do not count
        // against the limit.
        const bool cabe = std::all_of(blobs.begin(), blobs.end(), [&](size_t i) {
            const Variant &v = row->values[i];
            return v.Type() != VarType::Text || v.Get<std::string>()->size() <= kTextoParametro;
        });
        script->Add(cabe ? sql : sqlBlob, row->values);
    }
    return script;
}

// --- scripts ------------------------------------------------------------------------------------
namespace {
//! Runs the statements until one fails: "" when all ran, else the text naming the failing one.
std::string ExecutaComandos(TConexao &con, const TListaScript &statements) {
    // Counted before each execution, so the number in the message is that of the failing
    // statement: "comando 2 de 3" when the second of three fails. Nothing is undone here; that is
    // left to the callers.
    int n = 0;
    try {
        for (const auto &item : statements) {
            ++n;
            con.Execute(item.sql, item.params);
        }
    } catch (const std::exception &e) {
        std::string failing = n > 0 ? statements[n - 1].Text() : "";
        return "Erro no comando " + std::to_string(n) + " de " + std::to_string(statements.Count()) +
               " do script: " + failing + "\n" + e.what();
    }
    return "";
}
} // namespace

std::string TDAOFactory::Executa_Script(const TListaScript &statements) {
    // Deferring needs both a target list and an open script bracket. The empty answer then only
    // says the statements were queued; their errors show when the list is run.
    if (g_adiados && g_script_depth > 0) {
        g_adiados->AddAll(statements);
        return {};
    }
    TConexao &con = *ConexaoAtual();
    // Decides how the script is undone: a transaction started here is rolled back whole, while one
    // found open goes back only to the savepoint, keeping the caller's earlier work.
    bool own = !con.InTransaction();
    std::string savepoint;
    if (own)
        con.StartTransaction();
    else {
        // The running number gives each script its own savepoint name, so nested scripts do not
        // replace one another's.
        savepoint = "SP_SCRIPT_" + std::to_string(++g_savepoint_seq);
        con.Savepoint(savepoint);
    }
    const std::string erro = ExecutaComandos(con, statements);
    if (!erro.empty()) {
        try {
            if (own)
                con.Rollback();
            else
                con.RollbackToSavepoint(savepoint);
        } catch (const std::exception &) {
            // The original error is the one to report.
        }
        return erro;
    }
    try {
        if (own)
            con.Commit();
        else
            con.ReleaseSavepoint(savepoint);
    } catch (const std::exception &e) {
        // A refused commit has undone the whole script (the connection leaves the transaction).
        return "Erro ao gravar o script de " + std::to_string(statements.Count()) + " comandos:\n" + e.what();
    }
    return "";
}

// Does not consult the deferral list: the statements run at once even while other scripts are
// being queued.
std::string TDAOFactory::Executa_ScriptSobSavepointDoChamador(const TListaScript &statements) {
    TConexao &con = *ConexaoAtual();
    if (!con.InTransaction())
        throw EInternalError("um script sob o savepoint do chamador pede a transação dele aberta");
    return ExecutaComandos(con, statements);
}

std::string TDAOFactory::Executa_Script(TListaScript &&statements) {
    if (g_adiados && g_script_depth > 0) {
        g_adiados->AddAll(std::move(statements));
        return {};
    }
    // The cast selects the const overload, which runs the list and leaves it intact; the list is
    // emptied only when it is queued.
    return Executa_Script(static_cast<const TListaScript &>(statements));
}

std::string TDAOFactory::Executa_Script(const std::vector<std::string> &statements) {
    TListaScript script;
    for (const auto &s : statements)
        script.Add(s);
    return Executa_Script(script);
}

// Brackets nest by depth: two starts and two commits take it through 1, 2, 1, 0, and only the last
// commit reaches the database. The depth rises after the start, so a failed start leaves it at 0.
void TDAOFactory::ExecutaScriptTrans_StartTransaction() {
    if (g_script_depth == 0) {
        // A transaction found open belongs to whoever opened it: the bracket neither starts nor ends it.
        g_script_own = !ConexaoAtual()->InTransaction();
        if (g_script_own)
            ConexaoAtual()->StartTransaction();
    }
    ++g_script_depth;
}

void TDAOFactory::ExecutaScriptTrans_Commit() {
    if (g_script_depth == 0)
        return;
    if (--g_script_depth == 0 && g_script_own) {
        // Cleared before the commit, so the bracket counts as closed even if the commit throws.
        g_script_own = false;
        ConexaoAtual()->Commit();
    }
}

void TDAOFactory::ExecutaScriptTrans_Rollback() {
    if (g_script_depth == 0)
        return;
    // A rollback closes every level at once. Outer levels that later call commit find depth 0 and
    // do nothing.
    g_script_depth = 0;
    if (g_script_own) {
        g_script_own = false;
        ConexaoAtual()->Rollback();
    }
}

bool TDAOFactory::ExecutaScriptTrans_Ativa() { return g_script_depth > 0; }

// Only the pointer is kept, so the list must outlive its use here, until another call replaces it
// or passes nullptr.
void TDAOFactory::AdiaScripts(TListaScript *prDestino) { g_adiados = prDestino; }

TContabilizacaoMGR *TDAOFactory::Criar_Contabilizacao(int kind) { return new TContabilizacaoMGR(this, kind); }

} // namespace folha
