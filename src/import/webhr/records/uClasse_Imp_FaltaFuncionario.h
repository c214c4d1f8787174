#pragma once
// An absence the web HR sends (record code 110): the month's absence of the employee with one item, the
// day with its kind, hours, discount and paid-rest treatment. The items already stored for the chosen
// companies are read once, so the review tells a replaced absence from a new one; a line dated
// "0000-00-00" is no absence and is dropped.
#include "import/webhr/records/uClasse_Imp_Evento.h"

#include <set>
#include <string>

namespace folha {

//! The absence items of an import, and those already stored that they may replace.
class TFaltasItensImportacaoMGR : public TDAOImportacaoZubra {
public:
    TFaltasItensImportacaoMGR(TComponent *prOwner);
    //! Reads the stored items of the condition (on BDCODEMP; prCodEmp null: no company of its own).
    void SetDAOFaltasExistentes(const Variant &prCodEmp, const std::string &prCondicao);
    //! Whether an item of the employee's day and kind is stored.
    bool Existente(int prCodEmp, int prCodCol, TDateTime prData, int prTipo) const;

private:
    std::set<std::string> FExistentes;
};

class TClasse_Imp_FaltaFuncionario : public TClasse_Imp_Evento {
public:
    TClasse_Imp_FaltaFuncionario(TComponent *AOwner, TListaClassesZubra *prListaObj,
                                 TInconsistencias_JOV *prInconsistencias, TEdit_Codigo_Search_JOV *prCodEmp);
    ~TClasse_Imp_FaltaFuncionario() override;
    void CarregaLayout() override;
    void CriaDao() override;
    void SetCamposAuxiliaresDataSetPrincipal() override;
    //! Refuses a line whose absence date (position 5) is "0000-00-00".
    bool ValidaRegistro(const nlohmann::json *prJSonObj, const std::string &prLinha) override;
    //! The review's rows, each saying whether it replaces a stored absence.
    nlohmann::ordered_json GetLinhasRevisao() const override;

    TFaltasItensImportacaoMGR *FFaltasItensMGR = nullptr;
};

} // namespace folha
