#pragma once
// The base of the web-HR record classes: one class per record code, made by the import manager on the
// first row of its code in a run. A class declares its layout (the fields of the record line, each with
// its column, type and formula, and the auxiliary fields computed for every record), its principal
// in-memory set (`FDaoPrincipal`) and the target sets attached to it; the base maps each record line
// onto a principal row, evaluating the fields' formulas through the import interpreter, and copies the
// row into one row of every target set by column name. The review shows and writes the rows.
// The record classes register a maker for their code (RegistraClasseZubra), so that the manager's
// dispatch knows them without knowing their units.
#include "import/webhr/uDAOImportacaoZubra.h"
#include "import/webhr/uTipoFormulaZubra.h"
#include "platform/TComponent.h"
#include "platform/jovcomp/uDAOFactory.h"
#include "platform/jovcomp/uEditCodigoSearch.h"
#include "platform/jovcomp/uInconsistencias.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace folha {

class TParserZUBRA;
class TImportacaoZUBRA;
class TPaisMGR;
class TCidadeMGR;
class TQRH_ESOCIAL_TCATEGORIAMGR;
class TQRH_BASE_TTIPOMOVMGR;
class TImportacao_Padrao_MGR;

//! The record classes created in a run, in order: class name and the class.
using TListaClassesZubra = std::vector<std::pair<std::string, TImportacaoZUBRA *>>;

//! Type of a layout field in the structure query of the principal set.
enum class TTipoCampoZubra : uint8_t {
    ttcDefault, //!< a real column of the principal table
    ttcInteger,
    ttcNumeric,
    ttcString,
    ttcDate,
    ttcBlobImage,
    ttcHoras_HH_MM
};

//! One field of a layout (FPos >= 0, its position in the record line) or an auxiliary field (FPos -1).
struct TCampoLayoutZUBRA {
    int FPos = -1;
    std::string FValue;
    std::string FCampo;    //!< column of the principal set; empty for a position that is not imported
    std::string FCampoSql; //!< its entry in the structure query
    std::string FFormula;  //!< empty: the line's value; "XXXXXXXXXX": the registration row's value
    bool FImagem = false;
    TTipoCampoZubra FTipoCampo = TTipoCampoZubra::ttcDefault;
};

//! How a target set is filled from each principal row: one row, or one row per item of the record.
enum class TTipoAgreg_TreeView { taNaoSeAplica, taExtended, taItem };

class TImportacaoZUBRA : public TComponent {
public:
    //! Adds itself to the run's list (when given) under its class name. A class with a layout is made
    //! through Cria, which declares the layout and the sets once the object is whole.
    TImportacaoZUBRA(TComponent *prOwner, TListaClassesZubra *prLista, TInconsistencias_JOV *prInconsistencias,
                     bool prJSONImportacaoColab, bool prColBase, std::string prClassName);
    ~TImportacaoZUBRA() override;
    std::string ClassName() const override { return FClassName; }

    //! A record class of a layout, whole: its layout, the base's three auxiliary fields, its sets and the
    //! structure of its principal set.
    template <class T, class... A> static T *Cria(A &&...args) {
        auto *c = new T(std::forward<A>(args)...);
        try {
            c->Monta();
        } catch (...) {
            delete c;
            throw;
        }
        return c;
    }

    // --- the layout -----------------------------------------------------------------------------------
    //! Declares a field: a layout field takes the next position of the line, an auxiliary one none.
    void AddCampo(const std::string &prCampo, TTipoCampoZubra prCampoSql, int prQTd, int prDec, bool prLayout,
                  const std::string &prFormula, bool prFK = false, bool prImagem = false);
    //! The cast text of a field type of the structure query (size prQTd, prDec decimals).
    static std::string GetCastCampo(TTipoCampoZubra prCampoSql, int prQTd, int prDec);
    //! The formula text of a formula kind on up to seven columns; prSinalCampo quotes each argument.
    std::string GetFxCampo(TTipoFormulaZubra prTipoFormula, const std::string &prCampo1 = "",
                           const std::string &prCampo2 = "", const std::string &prCampo3 = "",
                           const std::string &prCampo4 = "", const std::string &prCampo5 = "",
                           const std::string &prCampo6 = "", const std::string &prCampo7 = "",
                           bool prSinalCampo = true) const;
    //! The formula text of a kind on the columns (at most seven), each quoted.
    std::string GetFxCampos(TTipoFormulaZubra prTipoFormula, std::initializer_list<const char *> prCampos) const;
    //! Empties the layout before a class declares it.
    void LimpaLayout();
    //! The query of no rows whose columns the principal set takes.
    virtual std::string GetSqlVirtualDados();

    // --- the sets ---------------------------------------------------------------------------------------
    //! Prepares a set for the import: filled one row per record, with the virtual columns of the import
    //! (the order, the generated code of prCampoAux and prCampoAux2, the file, the record and the flag).
    void pConfiguraDAOFactory(TDAOImportacaoZubra *prDaoFactory, const std::string &prCampoAux,
                              const std::string &prCampoAux2 = "");
    //! Attaches prDetalhe to prMestre: each principal row fills a row of it.
    void AddAggregateDAO(TDAOFactory *prMestre, TDAOFactory *prDetalhe);
    const std::vector<TDAOFactory *> &Agregados(TDAOFactory *prDao) const;
    void SetTipoAgregacaoTreeView(TDAOFactory *prDao, TTipoAgreg_TreeView prTipo) { FTipoAgregacao[prDao] = prTipo; }
    //! Fills the rows of prDao's aggregates, and theirs, from the principal row.
    virtual void SetDaoAggregatesExtend(TDAOFactory *prDao);
    //! The review's settings of the class's sets: the principal's node and its aggregates.
    virtual void ConfiguraNodos(TImportacao_Padrao_MGR &prMgr);

    // --- the records ------------------------------------------------------------------------------------
    //! Once per run, before the first row the class receives.
    virtual void InicializaImportacao() {}
    //! Maps one record line (the JSON text beside it when the row came as JSON) onto the principal set.
    virtual void AddLinha(const std::string &prStr, const std::string &prStringJSON, int prCodArq, int prCodReg,
                          int prTipoImportacao, int prArqExp);
    //! Empties the class's staging table (the event classes that stage their rows).
    virtual void LimpaTabelaTemporaria() {}
    //! The rows of the class as the review lists them (one object per principal row); null when the
    //! class lists only how many it took.
    virtual nlohmann::ordered_json GetLinhasRevisao() const { return nullptr; }
    //! The review's caption of the class's rows.
    virtual std::string GetDescricaoTreeView() const {
        return FDescricaoTreeView.empty() ? FClassName : FDescricaoTreeView;
    }
    void SetDescricaoTreeViewImportacao(const std::string &prDescricao) { FDescricaoTreeView = prDescricao; }

    // --- hooks --------------------------------------------------------------------------------------
    virtual bool ControlaCampoManualmente(TDAOFactory *prDao, const std::string &prCampo);
    virtual int getQtdQuantidaItensRegistro(TDAOFactory *prDaoPrincipal);
    virtual void setValorManualCampo(TDAOFactory *prDao, const std::string &prCampo, int prItem, TField prField);
    virtual void AddCampoAux(const TCampoLayoutZUBRA &prCampoLayout, std::string &prCampos);
    virtual void CriaDao() {}
    virtual void CarregaLayout() {}
    virtual void CarregaEstruturaDao();
    virtual void SetCamposAuxiliaresDataSetPrincipal() {}
    virtual bool AlteraCampoManualmente(const std::string &prCampoTabela, TDAOFactory *prDAOAgregado);
    virtual bool GetCampoOk(const std::string &prCampo) const;
    virtual int GetQtdCampos() { return 0; }
    virtual void OnAfterAddLinha(const std::string &prLinha, const nlohmann::json *prLinhaJSON);
    virtual bool ValidaRegistro(const nlohmann::json *prJSonObj, const std::string &prLinha);
    virtual void BeforeSetInformationToDAO(TDAOFactory *&prDao);

    TDAOFactory *FDaoPrincipal = nullptr; //!< owned by the class
    TParserZUBRA *FParser = nullptr;      //!< the manager's interpreter, set on every row
    bool FJSON = false;                   //!< the current row came as JSON
    bool FJSONImportacaoColab = false;
    bool FColBase = false;
    TInconsistencias_JOV *FInconsistencias = nullptr;
    TEdit_Codigo_Search_JOV *FCodEmp = nullptr;
    int FLinhasRecebidas = 0; //!< rows handed to AddLinha in this run
    //! Why the class refused the last record (its messages joined); empty when it took it.
    std::string FMotivoRecusa;

    // The look-ups of the record classes (owned).
    TQRH_ESOCIAL_TCATEGORIAMGR *FDAOCategoria = nullptr;
    TPaisMGR *FDAOPais = nullptr;
    TCidadeMGR *FDAOCidade = nullptr;
    TQRH_BASE_TTIPOMOVMGR *FDAOTipoMov = nullptr;
    TDAOFactory *DaoPrincipal() const { return FDaoPrincipal; }
    bool JSON() const { return FJSON; }
    bool JSONImportacaoColab() const { return FJSONImportacaoColab; }
    bool ColBase() const { return FColBase; }

    std::vector<std::string> FListaCamposFK;
    int FContaLayout = 0;
    std::vector<TCampoLayoutZUBRA> FArrayLayout;
    std::vector<TCampoLayoutZUBRA> FArrayCamposAux;

    //! The value of a field for the current line (GetValueCampo); public for the tests of the rules.
    Variant GetValueCampo(const TCampoLayoutZUBRA &prCampo, std::vector<std::string> &prLinha, const std::string &prStr,
                          int prCodArq, int prCodReg, int prTipoImportacao, int prArqExp);
    //! The formula of a field with the line's values in place of its placeholders.
    std::string GetTrataCamposFormula(const std::string &prFormula, std::vector<std::string> &prLinha, int prCodArq,
                                      int prCodReg, int prTipoImportacao) const;
    //! The fields of a record line (";" separated); prQtd 0 for all of them.
    static std::vector<std::string> StrToArray(const std::string &prStr, char prSeparador, int prQtd);

protected:
    //! Steps of the construction that call the class's own layout and sets.
    void Monta();
    //! Takes the rows of one record (file and record codes) out of prDao and the sets under it.
    void RemoveRegistro(TDAOFactory *prDao, int prCodArq, int prCodReg);
    //! Fills one row of prDao from the principal row (item prItem).
    void setDadosDao(TDAOFactory *prDao, int prItem);

private:
    void SetCampoPrincipal(const TCampoLayoutZUBRA &prCampo, std::vector<std::string> &prLinha,
                           const std::string &prStr, int prCodArq, int prCodReg, int prTipoImportacao, int prArqExp);
    std::string FClassName;
    std::string FDescricaoTreeView;
    std::map<TDAOFactory *, std::vector<TDAOFactory *>> FAgregados;
    std::map<TDAOFactory *, TTipoAgreg_TreeView> FTipoAgregacao;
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
