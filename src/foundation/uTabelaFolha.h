#pragma once
// The shape every table class shares: one field and one Get/Set pair per column, the setter writing
// the field and the current row's column, the getter reading the current row. A table class is
// mostly its column list:
//
//   class TSalMin : public TDAOFactory {
//   public:
//       using TDAOFactory::TDAOFactory;
//       FOLHA_COL_INT(REFSM, "BDREFSM")
//       FOLHA_COL_MONEY(SALMIM, "BDSALMIN")
//   };
#include "foundation/uConstsFolha.h"
#include "platform/jovcomp/uDAOFactory.h"

#include <memory>
#include <string>

#define FOLHA_COL_(NAME, COLUMN, TYPE, INIT, AS)                                                                       \
    TYPE F##NAME = INIT;                                                                                               \
    void Set##NAME(const TYPE &pr##NAME) {                                                                             \
        F##NAME = pr##NAME;                                                                                            \
        FieldByName(COLUMN).SetValue(::folha::Variant(pr##NAME));                                                      \
    }                                                                                                                  \
    TYPE Get##NAME() { return FieldByName(COLUMN).AS(); }

//! Integer column: codes, orders, reference months.
#define FOLHA_COL_INT(NAME, COLUMN) FOLHA_COL_(NAME, COLUMN, int, 0, AsInteger)
//! Money, rate or limit column (NUMERIC(18,4)).
#define FOLHA_COL_MONEY(NAME, COLUMN) FOLHA_COL_(NAME, COLUMN, ::folha::Currency, {}, AsCurrency)
//! Real column (factors with more than four decimals).
#define FOLHA_COL_REAL(NAME, COLUMN) FOLHA_COL_(NAME, COLUMN, double, 0, AsFloat)
//! Text column.
#define FOLHA_COL_STR(NAME, COLUMN) FOLHA_COL_(NAME, COLUMN, std::string, {}, AsString)
//! Date column.
#define FOLHA_COL_DATE(NAME, COLUMN) FOLHA_COL_(NAME, COLUMN, ::folha::TDateTime, {}, AsDateTime)
//! Boolean column stored as "TRUE"/"FALSE": the text pair and the _Bool pair.
#define FOLHA_COL_BOOL(NAME, COLUMN)                                                                                   \
    FOLHA_COL_STR(NAME, COLUMN)                                                                                        \
    bool Get##NAME##_Bool() { return ::folha::tabela::TextoParaBool(Get##NAME()); }                                   \
    void Set##NAME##_Bool(bool b) { Set##NAME(b ? "TRUE" : "FALSE"); }

namespace folha::tabela {

//! "TRUE"/"FALSE" (any case) to a Boolean; any other text is False.
bool TextoParaBool(const std::string &text);

//! Creates a manager through the data-access constructor and runs its Inicializa.
template <class M>
M *CriarMgr(TComponent *owner, const char *modulo, const std::string &data_set, const char *tabela,
            TPostType post = TPostType::tpTable) {
    auto *m = new M(owner, modulo, data_set, tabela, TDataBaseType::dtFireBird, post, "");
    m->Inicializa();
    return m;
}

//! Opens an empty result of the table so that rows can be appended.
void PrepareGravacao(TDAOFactory &dao);
//! Commit<X>: writes the pending rows while the state byte is below 2.
void Commit(TDAOFactory &dao);
//! Rollback<X>: drops the pending rows while the state byte is below 2.
void Rollback(TDAOFactory &dao);
//! Commit<X>Script: the insert statements of the rows appended since PrepareGravacao.
std::unique_ptr<TListaScript> CommitScript(TDAOFactory &dao);

} // namespace folha::tabela
