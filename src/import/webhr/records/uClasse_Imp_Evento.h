#pragma once
// What the record classes of the web HR's events share: the declaration helpers of their layouts (a line
// field, an auxiliary field, the formula of a kind on quoted columns, the block of auxiliary fields every
// event carries), the principal set on its table with the review's caption and integration key, and the
// rows of the review, one object per principal row with the columns the class names.
#include "import/webhr/uDAOImportacaoZubra.h"
#include "import/webhr/uImportacaoZUBRA.h"
#include "import/webhr/uImportacaoZUBRADBMGR.h"

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace folha {

class TClasse_Imp_Evento : public TImportacaoZUBRA {
public:
    TClasse_Imp_Evento(TComponent *prOwner, TListaClassesZubra *prLista, TInconsistencias_JOV *prInconsistencias,
                       std::string prClassName);

    //! Refuses the row (with the columns it lacks) when a column its table requires is empty: the write
    //! of the whole import would fail on it.
    void SetCamposAuxiliaresDataSetPrincipal() override;
    //! empresa, colaborador and the class's own columns of each principal row.
    nlohmann::ordered_json GetLinhasRevisao() const override;

protected:
    //! A field of the line (the next position).
    void L(const char *prCampo, TTipoCampoZubra prTipo, int prQtd = 0, int prDec = 0, bool prFK = false,
           const std::string &prFormula = "");
    //! An auxiliary field (no position).
    void A(const char *prCampo, TTipoCampoZubra prTipo, int prQtd = 0, int prDec = 0, bool prFK = false,
           const std::string &prFormula = "");
    //! The formula of a kind on the columns, each quoted.
    std::string Fx(TTipoFormulaZubra prTipo, std::initializer_list<const char *> prCampos) const;
    //! Empties the layout and declares its positions 0 to 3: unread, the company, the employee's web-HR
    //! identifier and the employee's code (found through the identifier when prEquivalencia).
    void IniciaLayout(bool prEquivalencia = true);
    //! The auxiliary field of a row that came as JSON.
    void FlagJson();
    //! The auxiliary fields every event carries, in their order: import type, the line and the export file
    //! answered (prComLinha), file, record, company and employee names (prIdCol: the employee's web-HR
    //! identifier column).
    void CamposComuns(const char *prIdCol = "BDIDCOLZUBRA", bool prComLinha = true);
    //! Creates the principal set on its table: a node of the review with its caption, committed with the
    //! import, matched with the stored rows on the key (empty: the table's primary key).
    TDAOImportacaoZubra *CriaPrincipal(const char *prClasse, const char *prTabela, const char *prDescricao,
                                       const char *prChave);
    //! The review's names of the class's own columns (JSON name, column).
    std::vector<std::pair<const char *, const char *>> FColunasRevisao;
};

//! The class name of an event class, as a template argument.
template <size_t N> struct TNomeClasseZubra {
    char Nome[N];
    constexpr TNomeClasseZubra(const char (&prNome)[N]) { std::copy_n(prNome, N, Nome); }
};

//! The base of an event class of that name: made, like the others, with its owner, list and entries.
template <TNomeClasseZubra Classe> class TClasse_Imp_EventoDe : public TClasse_Imp_Evento {
public:
    TClasse_Imp_EventoDe(TComponent *prOwner, TListaClassesZubra *prLista, TInconsistencias_JOV *prInconsistencias)
        : TClasse_Imp_Evento(prOwner, prLista, prInconsistencias, Classe.Nome) {}
};

namespace eventos_zubra {
constexpr auto D = TTipoCampoZubra::ttcDefault, I = TTipoCampoZubra::ttcInteger, N = TTipoCampoZubra::ttcNumeric,
               S = TTipoCampoZubra::ttcString, Dt = TTipoCampoZubra::ttcDate;
using F = TTipoFormulaZubra;
} // namespace eventos_zubra

} // namespace folha
