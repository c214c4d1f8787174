// Every registered table class against db/schema, with the classes of the payroll layer registered too
// (this program links the payroll layer): the same checks as the engine's program.
#include "engine/test_table_registry.cpp"
