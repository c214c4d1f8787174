#pragma once
// The stored differences of the payroll's IRRF information with the S-5002 (QRH_EMP_TDIFERENCA5002, written
// by the field-by-field comparison): their messages filled in with the field and the kind of income, as
// entries of an inconsistency list, and their load from a file.
#include "platform/TComponent.h"

#include <array>
#include <map>
#include <string>
#include <vector>

namespace folha {

class TInconsistencias_JOV;

//! The three entry keys of a listed difference.
using TIndexFieldsKey = std::array<std::string, 3>;

//! What a stored difference carries for the host: the head office, the CPF and the reference.
class TObjTotalizador5002 : public TComponent {
public:
    explicit TObjTotalizador5002(TComponent *prOwner = nullptr) : TComponent(prOwner) {}
    std::string ClassName() const override { return "TObjTotalizador5002"; }
    std::string CPF;
    int Referencia = 0;
    int CodigoEmpresa = 0;
};

//! The selection of the host's screen: companies, then employees and contributors (each may be "none"),
//! or CPFs; a year or a reference.
struct TSelecaoDiferenca5002 {
    std::vector<int> FEmpresas;      //!< empty: every company
    std::vector<int> FColaboradores; //!< employee codes (empty: all of them)
    std::vector<int> FAutonomos;     //!< contributor codes (empty: all of them)
    bool FColaboradoresNenhum = false, FAutonomosNenhum = false;
    bool FPorColaborador = false;   //!< the employee and contributor selections are given
    std::vector<std::string> FCPFs; //!< the CPF selection (empty: all of them)
    int FAno = 0;                   //!< a year, or
    int FReferencia = 0;            //!< a reference YYYYMM
};

class TDiferenca5002 : public TComponent {
public:
    using TComponent::TComponent;
    std::string ClassName() const override { return "TDiferenca5002"; }
    //! The label that replaces "/*CAMPO*/" for a field code ("" for a code without one).
    static std::string LabelCampo(int prCodCampo);
    //! The text that replaces "/*TIPO*/" for a kind of income.
    static std::string TextoTipo(int prTipCodRec);
    //! The statement of the selection (prTipoRel: 0 company column DIF.BDCODEMP, 1 DIF.BDCODMATRIZ, other
    //! EMPREF.BDCODEMP); empty when neither employees nor contributors are selected.
    static std::string MontaSql(const TSelecaoDiferenca5002 &prSel, int prTipoRel);
    void pMontaInconsistencias5002(TInconsistencias_JOV *prObjInconsistencia, const TSelecaoDiferenca5002 &prSel,
                                   const std::map<std::string, TIndexFieldsKey> *prIncRTLancManual, int prTipoRel);
};

//! Loads a file of stored differences (";" separated: head office, company, CPF, name, reference, kind of
//! income, sequence, message, field code, message type), in one transaction, replacing the rows of the
//! same key. Returns how many rows; EDadosInvalidos names the first bad line and nothing is stored.
int ImportaDiferencas5002(const std::string &prArquivo);

} // namespace folha
