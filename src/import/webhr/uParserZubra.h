#pragma once
// The import interpreter of the web-HR import (`TParserZUBRA`): the payroll interpreter with the names
// the web-HR layouts use in their field formulas. They turn web-HR identifiers, codes and dates into
// this system's: reference months after the company's closing day, combo conversions, descriptions,
// look-ups of cities, countries and employees, the notice projection of a termination. A name the
// import vocabulary does not hold goes to the payroll vocabulary, so an import formula may use every
// payroll function as well.
//
// Most look-ups keep their result in the interpreter's cache of evaluated names for the reference
// month in use (keyed by the call's arguments), so the same city or employee key met in thousands of
// rows is read once; the import manager empties the cache at the start of each run.
#include "engine/uIntCalc.h"

#include <string>

namespace folha {

class TSQLMGR;
class TQRH_BASE_TTIPOMOVMGR;

class TParserZUBRA : public TIntCalc {
public:
    explicit TParserZUBRA(TComponent *AOwner);
    ~TParserZUBRA() override;
    std::string ClassName() const override { return "TParserZUBRA"; }

    bool GetValue(const std::string &Identifier, Variant &Value, TArgs &Args) override;
    bool GetValueById(uint32_t id, const std::string &name, Variant &value, TArgs &args) override;

    bool GetJSON() const { return FJSON; }
    void SetJSON(bool v) { FJSON = v; }
    bool JSONImportacaoColab() const { return FJSONImportacaoColab; }
    void SetJSONImportacaoColab(bool v) { FJSONImportacaoColab = v; }
    //! Whether an identifier is the name (letter case aside), as the scanner compares them.
    static bool Cmp(const std::string &Identifier, const char *prNome);

    //! The reference month in use (YYYYMM): the interpreter's month when set, else the host's.
    int RefEmUso() const;
    //! Whether the name belongs to the import vocabulary (any letter case).
    static bool NomeDaImportacao(const std::string &prNome);
    //! The names of the import vocabulary, in the order of its tables.
    static std::vector<std::string> NomesDaImportacao();

    // --- dates, periods and termination notice ------------------------------------------------------
    static std::string ConverteDataTiraTraco(const std::string &prData, bool prComSeparador);
    //! Removes every single quote in place; whether the trimmed text is not empty (and, for a numeric
    //! check, holds digits only; a failing text becomes "0" when asked).
    static bool ValorValido(std::string &prTexto, bool prNumerico = false, bool prZeroSeErro = false);
    static std::string IntDateToDate(int prDataInt);
    static int DateToRefInt(const std::string &prData);
    static std::string InverteRef(const std::string &prRef);
    static std::string GetPrimeiroDiaMes(const std::string &prRef);
    static Variant GetDataVazia(const std::string &prData);
    Variant GetFimPrazo(const std::string &prDataAdmissao, const std::string &prQdeDiasPrazo1,
                        const std::string &prQdeDiasPrazo2);
    static int GetQdeDiasPeriodo(const std::string &prDataIniPer, const std::string &prDataFimPer);
    TDateTime GetDataCol(const std::string &prDataAdm);
    TDateTime GetDiaHomologacao(const std::string &prData, const std::string &prCodPRes);
    TDateTime GetDataProjecaoRescisao(const std::string &prCodEmp, const std::string &prCodColZubra,
                                      const std::string &prCodCol, const std::string &prDataNotificacao,
                                      const std::string &prMotivo);
    int GetDiasAvisoIndenizado_ZUBRA(const std::string &prCodEmp, const std::string &prCodCol,
                                     const std::string &prDataNotificacao, const std::string &prDataAvPrevio,
                                     const std::string &prDataRescisao, const std::string &prCodPRes);

    // --- reference and code functions ---------------------------------------------------------------
    static int GetVincEmpCol(int prCodCategoriaEsocial) { return prCodCategoriaEsocial == 103 ? 9 : 0; }
    static std::string GetFaltasNotif(const std::string &prDataRetorno);
    static int GetTipoDescontoFalta(int prTipo);
    static int GetTipoDsrFalta(int prTipo);
    static int GetRegimePrevidenciario(const std::string &prValue);
    std::string GetRefCartaoPonto(const std::string &prCodEmp, const std::string &prData);
    std::string GetRefData(const std::string &prData);
    std::string GetRefDataAdm(const std::string &prCodEmp, const std::string &prCodCol, const std::string &prData);
    std::string GetRefDataNascDep(const std::string &prCodEmp, const std::string &prCodCol, const std::string &prCodDpn,
                                  const std::string &prData);
    int GetReferenciaAbonoFerias(const std::string &prDiasAbono, const std::string &prDataFimFerias);

    // --- look-ups of codes and equivalences -----------------------------------------------------------
    std::string GetCodCidade(const std::string &prCodIBGE);
    std::string GetCidadeNasc(const std::string &prNome, const std::string &prCodIBGE, const std::string &prCodPais);
    int GetCodPais(const std::string &prCodPais, bool prJSON);
    int GetCodUFPelaSigla(const std::string &prSigla);
    std::string GetCodColEquivZubra(const std::string &prCodEmp, const std::string &prIDZubra,
                                    const std::string &prCodCol);
    std::string GetCodMedEquivZubra(const std::string &prIDZubra, const std::string &prCodMed);
    int GetCodSitGerAcidTrab(const std::string &prCodESocial);
    int GetCodCartaoPonto(const std::string &prCodEmp, const std::string &prCodCol, const std::string &prDia);
    int GetCodCAT(const std::string &prCodEmp, const std::string &prCodCol, const std::string &prNumero);
    int GetChaveCAT(const std::string &prCodEmp, const std::string &prCodCol, const std::string &prIDCat);
    //! The first class of this system's class group prCodGrupoCla (0 when the group has none; 1 when the
    //! group is no number).
    int GetCodClasse(const std::string &prCodGrupoCla);
    //! The class of a web-HR class group: its group of this system (0 -> 2, 2 -> 12, 3 -> 9, 4 -> 10), then
    //! the group's class.
    int GetCodClasseContribuinte(const std::string &prGrupo);
    //! The class of a registration type and web-HR class group: a contributor's (type 1) as above, any other's
    //! group through the employee class groups' combo conversion (list 3).
    int GetCodClasseGeral(const std::string &prTipo, const std::string &prGrupo);

    // --- conversions and descriptions ------------------------------------------------------------------
    static std::string ConverteCamposComboBox(int prLista, const std::string &prValor);
    static std::string ConverteCamposJSONTolvo(const std::string &prValor);
    static std::string ConvCatAutonomoEProlaborista(const std::string &prClasse);
    static int GetBanco_ModoPgto(const std::string &prModo);
    std::string GetNomCidade(const std::string &prCodIBGE);
    std::string GetNomCidadeNasc(const std::string &prNome, const std::string &prCodIBGE, const std::string &prPais);
    std::string GetSiglaUFCidadeNasc(const std::string &prNome, const std::string &prCodIBGE,
                                     const std::string &prPais);
    std::string GetSiglaUF(const std::string &prCodUF);
    std::string GetNomEmp(const std::string &prCodEmp);
    std::string GetNomMed(const std::string &prCodMed, const std::string &prIDZubra);
    std::string GetSitGerAcidTrab(const std::string &prCodESocial);
    //! The first column of the first row of the statement followed by the code; empty when the code is
    //! not a number or nothing is found.
    std::string GetDescPeloCodigo(const std::string &prSql, const std::string &prCodigo);
    //! The column prCampoCodigo of the first row of the statement followed by the code, as text; "0" when
    //! the code is not a valid key (digits only) or nothing is found.
    std::string GetCodigoRegistro(const std::string &prCampoCodigo, const std::string &prValorCampo,
                                  const std::string &prSQL);

    bool FJSON = false;
    bool FJSONImportacaoColab = false;
    TQRH_BASE_TTIPOMOVMGR *FDAOTipoMov = nullptr; //!< the movement types (owned)
    TSQLMGR *FDAOAux = nullptr;                   //!< the look-ups' query manager (owned)
    //! This system's movement type of a web-HR admission type ("0" when none corresponds).
    std::string GetConvTipoAdmissao(const std::string &prTipoAdmissao);
};

//! The web HR's and this system's option characters of the same combo lists, position by position.
extern const char *const cListaCombos_Zubra[12];
extern const char *const cListaCombos_Tolvo[12];
//! The marital statuses (0 to 6) and the pay periods (0 to 3) by the option's first digit.
extern const char *const cListaEstadoCivil[7];
extern const char *const cListaFormaPagto[4];
//! This system's situation of each leave motive of the web HR, at index motive - 1 (1 to 24).
extern const int cListaCodMotivoSituacao[24];

} // namespace folha
