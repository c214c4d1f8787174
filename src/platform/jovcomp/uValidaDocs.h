#pragma once
// The registration-number validator: the check digits of a CNPJ, a CEI and a CPF, of the text last set
// (punctuation ignored).
#include <string>

namespace folha {

//! The kinds of registration number, by their digits.
enum class TTipoDocumento { tdNenhum, tdCNPJ, tdCPF, tdCEI, tdCAEPF };

class TCNPJ_CPF_CEI_CAEPF_JOV {
public:
    //! The digits of a CNPJ, CPF, CEI or CAEPF without its punctuation.
    static std::string SemPontuacao(const std::string &prTexto);
    //! The same, under the name the benefit exports call it by.
    static std::string GetRemoveCaracteres(const std::string &prTexto) { return SemPontuacao(prTexto); }
    //! The number with its mask: 00.000.000/0000-00 (CNPJ, 14 digits), 000.000.000-00 (CPF, 11),
    //! 00.000.00000/00 (CEI, 12), 000.000.000/000-00 (CAEPF, 14 digits marked as such); else as given.
    static std::string GetMascara_CCNPJ_CCPF_CCEI_CAEPF(const std::string &prTexto, bool prCAEPF = false);
    //! The kind of a number by its digits (14 CNPJ, or CAEPF when said so; 11 CPF; 12 CEI).
    static TTipoDocumento GetTipoDocumento(const std::string &prTexto, bool prCAEPF = false);
    void SetString(const std::string &prTexto);
    bool GetCNPJ_OK() const;
    bool GetCEI_OK() const;
    bool GetCPF_OK() const;

private:
    std::string FDigitos;
};

//! "CNPJ", "CPF", "CEI", "CAEPF" or "".
std::string TipoDocumentoToStr(TTipoDocumento prTipo);

} // namespace folha
