#pragma once
// The registration-number validator: the check digits of a CNPJ, a CEI and a CPF, of the text last set
// (punctuation ignored).
#include <string>

namespace folha {

class TCNPJ_CPF_CEI_CAEPF_JOV {
public:
    void SetString(const std::string &prTexto);
    bool GetCNPJ_OK() const;
    bool GetCEI_OK() const;
    bool GetCPF_OK() const;

private:
    std::string FDigitos;
};

} // namespace folha
