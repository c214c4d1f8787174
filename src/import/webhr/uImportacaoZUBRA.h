#pragma once
// The base of the web-HR record classes: one class per record code, made by the import manager on the
// first row of its code in a run. A class maps each record line (or JSON object) onto its principal
// in-memory table manager (`FDaoPrincipal`), whose rows the review shows and writes on confirmation.
// The record classes register a maker for their code (RegistraClasseZubra), so that the manager's
// dispatch knows them without knowing their units.
#include "platform/TComponent.h"
#include "platform/jovcomp/uDAOFactory.h"
#include "platform/jovcomp/uEditCodigoSearch.h"
#include "platform/jovcomp/uInconsistencias.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace folha {

class TParserZUBRA;
class TImportacaoZUBRA;

//! The record classes created in a run, in order: class name and the class.
using TListaClassesZubra = std::vector<std::pair<std::string, TImportacaoZUBRA *>>;

class TImportacaoZUBRA : public TComponent {
public:
    //! Adds itself to the run's list (when given) under its class name.
    TImportacaoZUBRA(TComponent *prOwner, TListaClassesZubra *prLista, TInconsistencias_JOV *prInconsistencias,
                     bool prJSONImportacaoColab, bool prColBase, std::string prClassName);
    ~TImportacaoZUBRA() override;
    std::string ClassName() const override { return FClassName; }

    //! Once per run, before the first row the class receives.
    virtual void InicializaImportacao() {}
    //! Maps one record line (the JSON text beside it when the row came as JSON) onto the principal set.
    virtual void AddLinha(const std::string &prLinha, const std::string &prJSON, int prCodArq, int prCodReg,
                          int prTipoImportacao, int prCodArqExp) = 0;
    //! Empties the class's staging table (the event classes that stage their rows).
    virtual void LimpaTabelaTemporaria() {}
    //! The review's caption of the class's rows.
    virtual std::string GetDescricaoTreeView() const { return FClassName; }

    TDAOFactory *FDaoPrincipal = nullptr; //!< owned by the class
    TParserZUBRA *FParser = nullptr;      //!< the manager's interpreter, set on every row
    bool FJSON = false;                   //!< the current row came as JSON
    bool FJSONImportacaoColab = false;
    bool FColBase = false;
    TInconsistencias_JOV *FInconsistencias = nullptr;
    TEdit_Codigo_Search_JOV *FCodEmp = nullptr;
    int FLinhasRecebidas = 0; //!< rows handed to AddLinha in this run

private:
    std::string FClassName;
};

class TImportacaoZUBRAMgr;

//! Makes the record class of a code: the manager, the run's list, its inconsistency list, the
//! collaborator-JSON flag and the base-employee flag of the row.
using TFabricaClasseZubra =
    std::function<TImportacaoZUBRA *(TImportacaoZUBRAMgr &, TListaClassesZubra &, TInconsistencias_JOV &, bool, bool)>;
//! Registers the maker of a record code's class (at program start); answers true.
bool RegistraClasseZubra(int prCodigo, TFabricaClasseZubra prFabrica);
//! The maker registered for a code; empty when its class is not in this program.
const TFabricaClasseZubra *FabricaClasseZubra(int prCodigo);

//! Turns a JSON object of a record code into its record line; registered by the JSON record classes.
using TConversorJSONZubra = std::function<std::string(const std::string &prJSON)>;
bool RegistraConversorJSONZubra(int prCodigo, TConversorJSONZubra prConversor);
const TConversorJSONZubra *ConversorJSONZubra(int prCodigo);

} // namespace folha
