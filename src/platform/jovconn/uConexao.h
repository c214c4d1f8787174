#pragma once
// The database connection: Firebird, embedded (a file path) or on a server ("host:/path").
// Firebird's own headers stay in the .cpp; callers see rows of Variants.
#include "platform/Exceptions.h"
#include "platform/Variant.h"

#include <memory>
#include <string>
#include <vector>

namespace folha {

//! One column of a result: its name, the Variant type its values take, and its declared shape.
struct TColumnInfo {
    std::string name;
    VarType type = VarType::Null;
    int size = 0;  //!< characters of a text column
    int scale = 0; //!< decimals of a NUMERIC column
    bool blob = false; //!< a text blob (any length; size 0)
};

struct TQueryResult {
    std::vector<TColumnInfo> columns;
    std::vector<std::vector<Variant>> rows;
};

//! The database named does not exist (a local file or a server's).
class EBancoInexistente : public EDadosInvalidos {
public:
    using EDadosInvalidos::EDadosInvalidos;
};

//! The login has no right to what a statement reads or writes (a database made by another user).
class ESemPermissao : public EDatabaseError {
public:
    using EDatabaseError::EDatabaseError;
};

class TConexao {
public:
    //! Opens an existing database; throws EDatabaseError naming the database when it cannot (also when
    //! another program holds it), EDadosInvalidos when the file is not a database.
    static std::unique_ptr<TConexao> Abrir(const std::string &database);
    //! Whether the database is there (on a server, asked of the server; never a local file test there).
    //! A refused login or an unreachable server raises as Abrir does.
    static bool Existe(const std::string &database);
    //! Creates a new, empty database (UTF8); refuses a file that already exists. Without synchronous
    //! writes the creation is many times faster; only a file that is not yet in use may be built so.
    static std::unique_ptr<TConexao> Criar(const std::string &database, bool escrita_sincrona = true);
    //! Turns synchronous (forced) writes on in a database that nobody has open.
    static void LigarEscritaSincrona(const std::string &database);
    ~TConexao();
    TConexao(const TConexao &) = delete;
    TConexao &operator=(const TConexao &) = delete;

    const std::string &Database() const;
    //! Deletes the open database (a server's too); the connection is closed by it.
    void ApagarBanco();

    // Transactions. While one is open every statement runs in it; otherwise each statement
    // runs in a transaction of its own that commits when the statement succeeds.
    void StartTransaction();
    void Commit();
    void Rollback();
    bool InTransaction() const;
    //! Begins a transaction that only reads, at once: its statements all see the database as it stood when
    //! it began (one snapshot for a whole consultation, whatever is stored meanwhile) and any write in it
    //! fails. Ended by Commit or Rollback like the others.
    void StartReadOnlyTransaction();
    //! The open transaction is one that only reads.
    bool InReadOnlyTransaction() const;
    void Savepoint(const std::string &name);
    void RollbackToSavepoint(const std::string &name);
    void ReleaseSavepoint(const std::string &name);

    //! Runs a select with bound parameters (?), all rows loaded.
    TQueryResult Query(const std::string &sql, const std::vector<Variant> &params = {});
    //! Runs a statement with bound parameters; prepared once per text and kept.
    void Execute(const std::string &sql, const std::vector<Variant> &params = {});
    //! Runs DDL or a one-off statement without keeping it prepared.
    void ExecuteImmediate(const std::string &sql);
    //! Statements kept prepared for reuse (bounded: a run builds many one-off texts).
    size_t PreparedCount() const;
    //! Runs a script of statements separated by ';' (SET TERM changes the terminator), each committed.
    void ExecuteScript(const std::string &script, const std::string &source_name);

    //! Next value of a generator (sequence).
    int64_t GenId(const std::string &generator, int64_t step = 1);
    //! The first of `count` consecutive new values of a generator, from a block this attachment reserved
    //! ahead (one step of the generator serves many asks). Values of a block left unused when the
    //! attachment closes are never given, as the values of a rolled-back transaction are not.
    int64_t ReservaValores(const std::string &generator, int64_t count);
    //! USER_SESSION context variables that views and procedures read (W_ANOMES, W_TIPOFOLHA).
    void SetContext(const std::string &name, const Variant &value);
    Variant GetContext(const std::string &name);
    //! Primary-key columns of a table, in key order (empty when it has none).
    std::vector<std::string> PrimaryKey(const std::string &table);
    bool TableExists(const std::string &table);

    //! Statements of a script, split as the schema files are written (';' terminator, SET TERM).
    static std::vector<std::string> SplitScript(const std::string &script);

    struct Impl;

private:
    explicit TConexao(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

//! The reads of a consultation, for the scope of the object, in one read-only transaction of the
//! connection (ended when the scope ends); inside a transaction already open (a consultation over a
//! calculation not stored yet) they read in that one, which they leave as it is.
class TLeituraConsulta {
public:
    explicit TLeituraConsulta(TConexao *prConexao);
    ~TLeituraConsulta();
    TLeituraConsulta(const TLeituraConsulta &) = delete;
    TLeituraConsulta &operator=(const TLeituraConsulta &) = delete;

private:
    TConexao *FConexao = nullptr; //!< the connection whose transaction this scope began; null when none
};

//! The open connection the data sets use: the thread's own when it set one, else the process's (the
//! main thread's), which the data modules all share.
TConexao *ConexaoAtual();
//! On the main thread sets the process's connection; on another thread sets that thread's own (a
//! connection serves one thread at a time). Returns the one in use before.
TConexao *SetConexaoAtual(TConexao *conexao);

//! A database on a Firebird server ("host:/path", "host/port:/path") rather than a local file.
bool BancoRemoto(const std::string &database);

//! Closes what is left open and stops the embedded engine's threads; no database opens after it.
//! For the end of a program that checks its memory at exit (the checker stops every thread).
void EncerraFirebird();

} // namespace folha
