#pragma once
// What the plain web-HR registration classes share (the legal and tax records, the work-accident
// communication and its details, the health and safety records): one in-memory set on their table with
// its review caption and key columns, the layout helpers, the common tail of every layout, the check
// that a record's company and person exist before its row is taken, and the review's rows.
#include "import/webhr/uImportacaoZUBRA.h"

#include <initializer_list>
#include <map>
#include <utility>

namespace folha {

class TClasse_Imp_RegistroSimples : public TImportacaoZUBRA {
public:
    //! The class's own settings: the manager's class name and table, the key columns (empty: none), the
    //! review's caption, and the columns of the record's company and person (empty: the record has none).
    struct TConfig {
        const char *Classe;
        const char *Mgr;
        const char *Tabela;
        const char *Chaves;
        const char *Caption;
        const char *CampoEmpresa;
        const char *CampoPessoa;
    };
    TClasse_Imp_RegistroSimples(TComponent *prOwner, TListaClassesZubra *prLista,
                                TInconsistencias_JOV *prInconsistencias, const TConfig &prConfig);

    void CriaDao() override;
    void InicializaImportacao() override;
    //! Refuses a record whose company is not registered or whose person is not found: its row is not
    //! taken and the run lists it as a failed row.
    void SetCamposAuxiliaresDataSetPrincipal() override;
    //! One object per row: the columns of the layout that carry a value (the tail aside).
    nlohmann::ordered_json GetLinhasRevisao() const override;
    const TConfig &Config() const { return FConfig; }

protected:
    using F = TTipoFormulaZubra;
    static constexpr auto D = TTipoCampoZubra::ttcDefault, I = TTipoCampoZubra::ttcInteger,
                          S = TTipoCampoZubra::ttcString, Dt = TTipoCampoZubra::ttcDate;
    //! Empties the layout before the class declares it.
    void IniciaLayout();
    //! A field of the line (the next position) and an auxiliary field.
    void L(const char *prCampo, TTipoCampoZubra prTipo, int prQtd, bool prFK, const std::string &prFormula);
    void A(const char *prCampo, TTipoCampoZubra prTipo, int prQtd, bool prFK, const std::string &prFormula);
    //! The five auxiliary fields every layout declares after its line fields.
    void CaudaComum();
    //! The formula of a kind with its arguments quoted as columns of the line.
    std::string Fx(F prTipo, std::initializer_list<const char *> prCampos) const;
    //! The manager of the class's table (the renewal of an exemption has its own).
    virtual TDAOImportacaoZubra *CriaGerente();
    //! Raises the reason why the current row cannot be taken; the base checks company and person.
    virtual void Valida();
    //! The integer of a column of the current row; 0 for null or a text that is not a number.
    int Inteiro(const char *prCampo) const;
    //! The record's number within the person (prNumero) is given here when the line brings none: the
    //! number of the stored record of the same web-HR id (prId, when given), else the next after the
    //! person's stored numbers and those this run gave.
    void NumeraNaPessoa(const char *prNumero, const char *prId) {
        FCampoNumero = prNumero;
        FCampoId = prId;
    }

private:
    void Numera();
    TConfig FConfig;
    const char *FCampoNumero = nullptr, *FCampoId = nullptr;
    std::map<std::pair<int, int>, int> FMaiores; //!< the highest number given to a person in this run
};

} // namespace folha
