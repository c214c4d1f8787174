#pragma once
// The table-class family, declared instead of written out. A table class is its column list, once:
//
//   #define TSALMIN_COLUNAS(C) C(INT, REFSM, "BDREFSM") C(MONEY, SALMIM, "BDSALMIN")
//   class TSalMin : public TDAOFactory {
//       FOLHA_TABELA(TSalMin, TSALMIN_COLUNAS)
//   };
//
// (in a file, one C(...) per line, ending in a backslash). Each column gives the field F<X> and the
// pair Set<X>/Get<X> (the setter writes the field and the current row's column, the getter reads the
// current row and keeps the value in the field); a BOOL column ("TRUE"/"FALSE" text) also gives
// Set<X>_Bool/Get<X>_Bool. A STR column names its size: C(STR, NOME, "BDNOME", 60). Column positions
// are resolved once per load of the data set, not searched by name on every read.
//
// Its manager binds the table, the data set and the pair of data modules, and gets from tabela::TMgr
// the creation family (CreateMgr, CreateMgrFirst0, CreateMgr_Memory) and PrepareGravacao; the
// write quartet takes the table's own names, and the manager is registered by its class name:
//
//   class TSalMinMGR : public tabela::TMgr<TSalMinMGR, TSalMin> {
//       FOLHA_MGR(TSalMinMGR, "QRHF_TABELAS_TSALMIN", "tbSalMin", tabela::Folha)
//       FOLHA_GRAVACAO(SalMin) // CommitSalMin, RollbackSalMin, CommitSalMinScript
//   public:
//       void Select_Calc(int prRef); // ... and the rest of its own queries
//   };
//
// A manager that reads its table only by column name derives from tabela::TMgr<M> directly.
#include "platform/jovcomp/uDAOFactory.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace folha {

namespace consts {
// Data modules the managers bind to, for editing (Cadastro) and for consultation (Consulta).
// Legal and base tables of the payroll.
inline constexpr const char *dmFolhaCadastro = "dmFolhaCadastro";
inline constexpr const char *dmFolhaConsulta = "dmFolhaConsulta";
// Payroll tables per company.
inline constexpr const char *dmFolhaEmpresaCadastro = "dmFolhaEmpresaCadastro";
inline constexpr const char *dmFolhaEmpresaConsulta = "dmFolhaEmpresaConsulta";
// HR base tables and HR tables per company.
inline constexpr const char *dmRHCadastro = "dmRHCadastro";
inline constexpr const char *dmRHConsulta = "dmRHConsulta";
inline constexpr const char *dmRHEmpresaCadastro = "dmRHEmpresaCadastro";
inline constexpr const char *dmRHEmpresaConsulta = "dmRHEmpresaConsulta";
// Shared tables of the product (calculation detail, invoices).
inline constexpr const char *dmJOV = "dmJOV";
inline constexpr const char *dmJOVConsulta = "dmJOVConsulta";
} // namespace consts

namespace tabela {

//! How a column is typed in the class and in the database.
enum class TTipoColuna : uint8_t {
    INT,       //!< INTEGER, read as int
    LARGEINT,  //!< BIGINT
    MONEY,     //!< NUMERIC(18,4), read as Currency
    REAL,      //!< DOUBLE PRECISION
    STR,       //!< VARCHAR/CHAR of the given size
    MEMO,      //!< BLOB SUB_TYPE TEXT, a text of any length
    DATE,      //!< DATE
    TIMESTAMP, //!< TIMESTAMP
    BOOL       //!< "TRUE"/"FALSE" text (VARCHAR(5))
};

//! One column of a table class: the member suffix, the database column, its type and text size.
struct TColuna {
    const char *Nome;
    const char *Campo;
    TTipoColuna Tipo;
    int Tamanho; //!< characters of a STR or BOOL column, 0 otherwise
};

//! The pair of data modules of a family of tables, chosen by prCad.
struct TModulos {
    const char *Cadastro;
    const char *Consulta;
    constexpr const char *Modulo(bool prCad) const { return prCad ? Cadastro : Consulta; }
};
inline constexpr TModulos Folha{consts::dmFolhaCadastro, consts::dmFolhaConsulta};
inline constexpr TModulos FolhaEmpresa{consts::dmFolhaEmpresaCadastro, consts::dmFolhaEmpresaConsulta};
inline constexpr TModulos RH{consts::dmRHCadastro, consts::dmRHConsulta};
inline constexpr TModulos RHEmpresa{consts::dmRHEmpresaCadastro, consts::dmRHEmpresaConsulta};
inline constexpr TModulos JOV{consts::dmJOV, consts::dmJOVConsulta};

//! "TRUE"/"FALSE" (any case) to a Boolean; any other text is False.
bool TextoParaBool(const std::string &text);

//! A decimal number typed as text ("1234.56", "1234,56") as an SQL literal with a point;
//! throws EDadosInvalidos naming `campo` when the text is not a number.
std::string NumeroSql(const std::string &texto, const char *campo);

//! Commit<X>: writes the pending rows while the state byte is below 2.
void Commit(TDAOFactory &dao);
//! Rollback<X>: drops the pending rows while the state byte is below 2.
void Rollback(TDAOFactory &dao);
//! Commit<X>Script: the insert statements of the rows appended since PrepareGravacao.
std::unique_ptr<TListaScript> CommitScript(TDAOFactory &dao);

//! Positions of a class's columns in its data set, valid while the data set's column generation is unchanged.
template <size_t N> struct TPosicoes {
    uint64_t geracao = UINT64_MAX;
    std::array<int, N> pos{};
};

//! Finds each column's position in the data set's current columns (-1 when absent).
void ResolvePosicoes(const TDAOFactory &dao, const TColuna *colunas, size_t n, int *pos);

//! The field of column i of the current row; a column missing from the loaded select fails as
//! FieldByName does.
template <size_t N>
TField CampoNaLinha(TDAOFactory &dao, TPosicoes<N> &p, const std::array<TColuna, N> &colunas, int i) {
    if (p.geracao != dao.GeracaoColunas()) {
        ResolvePosicoes(dao, colunas.data(), N, p.pos.data());
        p.geracao = dao.GeracaoColunas();
    }
    int pos = p.pos[size_t(i)];
    return pos >= 0 ? dao.Fields(pos) : dao.FieldByName(colunas[size_t(i)].Campo);
}

// --- registry -----------------------------------------------------------------------------------

//! A registered table class: what the hosts create by name, and its table and columns.
struct TClasseTabela {
    std::string Classe;
    const char *Tabela = "";
    const char *DataSet = "";
    const TColuna *Colunas = nullptr;
    size_t NColunas = 0;
    TDAOFactory *(*Criar)(TComponent *prOwner) = nullptr;
};

//! Adds a class; a second class of the same name is refused (false).
bool Registra(TClasseTabela classe);
//! The class of that name (ASCII case-insensitive); nullptr when none is registered.
const TClasseTabela *ClasseTabela(const std::string &classe);
//! Every registered class, by name.
std::vector<const TClasseTabela *> ClassesTabela();
//! A new object of the named class, owned by prOwner (created as CreateMgr(prOwner, False) does);
//! throws EDadosInvalidos when no such class is registered.
TDAOFactory *CriaTabela(const std::string &classe, TComponent *prOwner);

template <class M> bool RegistraMgr(const char *classe) {
    TClasseTabela c;
    c.Classe = classe;
    c.Tabela = M::Tabela;
    c.DataSet = M::DataSet;
    if constexpr (requires { M::Colunas; }) {
        c.Colunas = M::Colunas.data();
        c.NColunas = M::Colunas.size();
    }
    c.Criar = [](TComponent *prOwner) -> TDAOFactory * {
        if constexpr (requires { M::CreateMgr(prOwner, false); })
            return M::CreateMgr(prOwner, false);
        else
            return M::Criar(prOwner, M::Modulos.Consulta);
    };
    return Registra(std::move(c));
}

// --- managers -----------------------------------------------------------------------------------

//! The manager base: the creation family and PrepareGravacao for manager M over table class T.
//! M declares Tabela, DataSet and Modulos (FOLHA_MGR).
template <class M, class T = TDAOFactory> class TMgr : public T {
public:
    using T::T;

    static M *CreateMgr(TComponent *prOwner, bool prCad = false) { return Criar(prOwner, M::Modulos.Modulo(prCad)); }
    //! The same with post type tpFirst0.
    static M *CreateMgrFirst0(TComponent *prOwner, bool prCad = false) {
        return Criar(prOwner, M::Modulos.Modulo(prCad), TPostType::tpFirst0);
    }
    //! The same with post type tpMemory.
    static M *CreateMgr_Memory(TComponent *prOwner, bool prCad = false) {
        return Criar(prOwner, M::Modulos.Modulo(prCad), TPostType::tpMemory);
    }
    //! The manager on a data module and post type of the caller's choice (the data set its own unless given), after
    //! its Inicializa.
    static M *Criar(TComponent *prOwner, const char *prModulo, TPostType prPost = TPostType::tpTable,
                    const char *prDataSet = nullptr) {
        auto *m = new M(prOwner, prModulo, prDataSet ? prDataSet : M::DataSet, M::Tabela, TDataBaseType::dtFireBird,
                        prPost, "");
        m->Inicializa();
        return m;
    }

    //! Opens an empty result of the table so that rows can be appended.
    void PrepareGravacao() { this->PreparaVazia("select first 0 * from " + this->TableName()); }
};

} // namespace tabela
} // namespace folha

// --- column lists -----------------------------------------------------------------------------------

#define FOLHA_COL_ACESSO_(NOME, TIPO, INIT, AS)                                                                        \
    TIPO F##NOME = INIT;                                                                                               \
    void Set##NOME(const TIPO &pr##NOME) {                                                                             \
        F##NOME = pr##NOME;                                                                                            \
        CampoTabela_(ix##NOME).SetValue(::folha::Variant(pr##NOME));                                                   \
    }                                                                                                                  \
    TIPO Get##NOME() { return F##NOME = CampoTabela_(ix##NOME).AS(); }

#define FOLHA_COL_INT_(NOME) FOLHA_COL_ACESSO_(NOME, int, 0, AsInteger)
#define FOLHA_COL_LARGEINT_(NOME) FOLHA_COL_ACESSO_(NOME, int64_t, 0, AsLargeInt)
#define FOLHA_COL_MONEY_(NOME) FOLHA_COL_ACESSO_(NOME, ::folha::Currency, {}, AsCurrency)
#define FOLHA_COL_REAL_(NOME) FOLHA_COL_ACESSO_(NOME, double, 0, AsFloat)
#define FOLHA_COL_STR_(NOME) FOLHA_COL_ACESSO_(NOME, std::string, {}, AsString)
// An empty memo is stored as null: no blob is written for it, and it reads back empty.
#define FOLHA_COL_MEMO_(NOME)                                                                                          \
    std::string F##NOME;                                                                                               \
    void Set##NOME(const std::string &pr##NOME) {                                                                      \
        F##NOME = pr##NOME;                                                                                            \
        CampoTabela_(ix##NOME).SetValue(pr##NOME.empty() ? ::folha::Variant() : ::folha::Variant(pr##NOME));           \
    }                                                                                                                  \
    std::string Get##NOME() { return F##NOME = CampoTabela_(ix##NOME).AsString(); }
#define FOLHA_COL_DATE_(NOME) FOLHA_COL_ACESSO_(NOME, ::folha::TDateTime, {}, AsDateTime)
#define FOLHA_COL_TIMESTAMP_(NOME) FOLHA_COL_ACESSO_(NOME, ::folha::TDateTime, {}, AsDateTime)
// The Boolean pair reads and writes through the text pair and leaves the field to it.
#define FOLHA_COL_BOOL_(NOME)                                                                                          \
    FOLHA_COL_STR_(NOME)                                                                                               \
    bool Get##NOME##_Bool() { return ::folha::tabela::TextoParaBool(CampoTabela_(ix##NOME).AsString()); }              \
    void Set##NOME##_Bool(bool b) { Set##NOME(b ? "TRUE" : "FALSE"); }

#define FOLHA_COL_MEMBROS_(TIPO, NOME, CAMPO, ...) FOLHA_COL_##TIPO##_(NOME)
#define FOLHA_COL_INDICE_(TIPO, NOME, CAMPO, ...) ix##NOME,
#define FOLHA_COL_INFO_(TIPO, NOME, CAMPO, ...)                                                                        \
    ::folha::tabela::TColuna{                                                                                          \
        #NOME, CAMPO, ::folha::tabela::TTipoColuna::TIPO,                                                              \
        ::folha::tabela::TTipoColuna::TIPO == ::folha::tabela::TTipoColuna::BOOL ? 5 : 0 __VA_OPT__(+__VA_ARGS__)},

//! Inside a class deriving from TDAOFactory: its name and its columns, from the column list COLUNAS.
#define FOLHA_TABELA(CLASSE, COLUNAS) FOLHA_TABELA_DE(CLASSE, TDAOFactory, COLUNAS)

//! The same for a class deriving from BASE, a descendant of TDAOFactory with its constructor
//! (the headers of stored calculations derive from the calculation-record base).
#define FOLHA_TABELA_DE(CLASSE, BASE, COLUNAS)                                                                         \
public:                                                                                                                \
    using BASE::BASE;                                                                                                  \
    std::string ClassName() const override { return #CLASSE; }                                                         \
    enum IndiceColuna_ : int { COLUNAS(FOLHA_COL_INDICE_) NColunas_ };                                                 \
    static constexpr std::array<::folha::tabela::TColuna, NColunas_> Colunas{COLUNAS(FOLHA_COL_INFO_)};                \
                                                                                                                       \
private:                                                                                                               \
    ::folha::tabela::TPosicoes<NColunas_> FPosicoes_;                                                                  \
                                                                                                                       \
protected:                                                                                                             \
    ::folha::TField CampoTabela_(int i) { return ::folha::tabela::CampoNaLinha(*this, FPosicoes_, Colunas, i); }       \
                                                                                                                       \
public:                                                                                                                \
    COLUNAS(FOLHA_COL_MEMBROS_)

//! A column list without columns (a class read only by column name).
#define FOLHA_SEM_COLUNAS(C)

//! Inside a manager deriving from tabela::TMgr<CLASSE, ...>: its name, table, data set and data modules;
//! registers the class by its name.
#define FOLHA_MGR(CLASSE, TABELA, DATASET, MODULOS)                                                                    \
public:                                                                                                                \
    using TMgr::TMgr;                                                                                                  \
    std::string ClassName() const override { return #CLASSE; }                                                         \
    static constexpr const char *Tabela = TABELA;                                                                      \
    static constexpr const char *DataSet = DATASET;                                                                    \
    static constexpr const ::folha::tabela::TModulos &Modulos = MODULOS;                                               \
    inline static const bool Registrada_ = ::folha::tabela::RegistraMgr<CLASSE>(#CLASSE);

//! The write quartet's own names: Commit<NOME>, Rollback<NOME>, Commit<NOME>Script (PrepareGravacao comes
//! with the manager base).
#define FOLHA_GRAVACAO(NOME)                                                                                           \
public:                                                                                                                \
    void Commit##NOME() { ::folha::tabela::Commit(*this); }                                                            \
    void Rollback##NOME() { ::folha::tabela::Rollback(*this); }                                                        \
    std::unique_ptr<::folha::TListaScript> Commit##NOME##Script() { return ::folha::tabela::CommitScript(*this); }
