#pragma once
// The records of a CAGED file of one accounting office: the declarant (A, one per office) with its
// establishments (B, one per company) and their movement lines (C, or X in a correction file), and the
// accountant's closing record (Z). Every line is 240 characters; the sequence placeholder "#$$$#" stands
// where the run writes the line's number.
#include "platform/jovcomp/uInconsistencias.h"
#include "platform/ombrel/uEmpresasMGR.h"
#include "platform/ombrel/uRH_COLCON.h"
#include "returns/caged/uCagedMGR.h"

#include <memory>
#include <string>
#include <vector>

namespace folha {

using TStringList = std::vector<std::string>;

namespace caged {
inline constexpr const char *Sequencia = "#$$$#";
//! Fills on the left with prCar to prTam characters, cut to the first prTam.
std::string Esq(const std::string &prTexto, int prTam, char prCar = '0');
//! Left-aligned and filled with blanks to prTam characters, cut to prTam.
std::string Dir(const std::string &prTexto, int prTam);
std::string Digitos(const std::string &prTexto);
//! The first e-mail address of a list (separated by ";", "," or blanks).
std::string GetPrimeiroEmail(const std::string &prEmails);
//! Whether an address number says there is none ("SN", "S/N", "S.N." ...); with prVazioConta an empty
//! number counts as none too.
bool isNumeroEnderecoVazioSN(const std::string &prNumero, bool prVazioConta);
//! The 40-character address: street type, street (shortened so that number and complement fit), ", " and
//! the number (", SN" without one), and the complement when given.
std::string Endereco40(const std::string &prLogr, const std::string &prEnd, const std::string &prNum,
                       const std::string &prCompl);
//! The text as bytes of the Windows-1252 code page (characters it lacks become "?").
std::string ParaWindows1252(const std::string &prUtf8);
} // namespace caged

//! An establishment (company) of the file with its movement lines.
class TRegistroB {
public:
    TRegistroB(int prCodEmp, int prReferencia, bool prAlteraCadastro, TEmpresasMGR *prDAOEmp,
               TRH_COLCONMGR *prDadosTotais, bool prSemMovimento);
    void AddRegistroC(const std::string &prReg);
    //! The B line followed by the movement lines (empty without movement unless declared without it;
    //! empty, with its lines dropped, when the company is not among the loaded rows).
    TStringList &GetRegistros();
    int TotalRegistrosC() const { return FTotRegC; }

    int FCodEmp;
    int FReferencia;
    bool FAltCad;
    TEmpresasMGR *FDadosEmp;
    TRH_COLCONMGR *FTotaisEmp;
    TStringList FRegistrosC;
    int FTotRegC = 0;
    bool FSemMovimento;
    TInconsistencias_JOV *FInconsistencias = nullptr;
};

//! The declarant (accounting office) of one file, with its establishments in order of creation.
class TRegistroA {
public:
    TRegistroA(int prCodEsc, int prReferencia, bool prAlteraCadastro, TEscritorioMGR *prDAOEsc, bool prSemMovimento);
    TRegistroB *GetAddRegistroB(int prCodEmp, bool prAlteracaoCadastral, TEmpresasMGR *prDAOEmp,
                                TRH_COLCONMGR *prDadosTotais);
    //! Every line of the file: A, then each establishment's B and C lines, then Z (nothing at all when no
    //! establishment gave a line and the no-movement option is off).
    TStringList GetRegistros();

    int FCodEsc;
    int FRerefencia;
    bool FAltCad;
    TEscritorioMGR *FDadosEsc;
    std::vector<std::unique_ptr<TRegistroB>> FListaRegB;
    int FTotRegB = 0;
    bool FSemMovimento;
    TInconsistencias_JOV *FInconsistencias = nullptr;
    std::string FNomeCont, FCPFCont, FEmailCont;
};

} // namespace folha
