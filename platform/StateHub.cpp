/*
 * Defines the hub's construction and destruction; the destructor deletes none of the pointers
 * itself.
 */
#include "platform/StateHub.h"

StateHub::StateHub(QObject* parent) : QObject(parent)
{ }

StateHub::~StateHub() = default;
