#pragma once
// Names of the data modules that the table managers bind to.

namespace folha::consts {

// Legal and base tables of the payroll.
inline constexpr const char *dmFolhaCadastro = "dmFolhaCadastro";
inline constexpr const char *dmFolhaConsulta = "dmFolhaConsulta";
// Payroll tables per company.
inline constexpr const char *dmFolhaEmpresaCadastro = "dmFolhaEmpresaCadastro";
inline constexpr const char *dmFolhaEmpresaConsulta = "dmFolhaEmpresaConsulta";
// HR base tables and HR tables per company.
inline constexpr const char *dmRHCadastro = "dmRHCadastro";
inline constexpr const char *dmRHConsulta = "dmRHConsulta";
inline constexpr const char *dmRHEmpresaCadastro = "dmRHEmpresaCadastro";
inline constexpr const char *dmRHEmpresaConsulta = "dmRHEmpresaConsulta";
// Shared tables of the product (calculation detail, invoices).
inline constexpr const char *dmJOV = "dmJOV";
inline constexpr const char *dmJOVConsulta = "dmJOVConsulta";

//! The module for editing or for consultation, by prCad.
constexpr const char *Modulo(bool prCad, const char *cadastro, const char *consulta) {
    return prCad ? cadastro : consulta;
}

} // namespace folha::consts
