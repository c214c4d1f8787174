#include "payroll/normal/uCalculo_FolhaNormal.h"

namespace folha {

void TCalculo_FolhaNormal::BeforeCalculaArredondamento() {}

void TCalculo_FolhaNormal::BeforeCalculaEstouro() {}

} // namespace folha
